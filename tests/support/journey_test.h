// The fixture of tests that play the real game by touch. Any logged error fails the test.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/pilot.h"
#include "common/temporary_folder.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "hud/tutorial/dialog_story.h"

class JourneyTest : public testing::Test {
 protected:
  ~JourneyTest() override {
    pilot.reset();
    EXPECT_EQ(engine::LoggedErrorCount(), errorsBefore_);
  }

  // Starts the game on `home` and waits until the first scene has settled.
  void Start(Pilot::Options options = {}) {
    options.home = home.path();
    pilot.emplace(options);
    pilot->Boot();
    pilot->Wait(1);
  }

  // Taps the tutorial's story on, line by line, until it has closed (or none was told).
  void TapThroughStory() {
    for (int tap = 0; tap < 200; ++tap) {
      const engine::Ref<GX_DialogStory> dialog = GX_DialogStory::instance;
      if (!dialog || !dialog->currentDialog) return pilot->Wait(0.5);  // until its cover has gone
      pilot->TapAt(engine::screen().size() / 2.0f);
      pilot->Wait(0.5);
    }
    ADD_FAILURE() << "the story does not end";
  }

  TemporaryFolder home;
  std::optional<Pilot> pilot;

 private:
  int errorsBefore_ = engine::LoggedErrorCount();
};
