// The fixture of tests that play the real game by touch. Any logged error fails the test.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/pilot.h"
#include "common/temporary_folder.h"
#include "engine/core/log.h"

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

  TemporaryFolder home;
  std::optional<Pilot> pilot;

 private:
  int errorsBefore_ = engine::LoggedErrorCount();
};
