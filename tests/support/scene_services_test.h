// The fixture of tests that play on the home islands and call the services of the scene directly.
#pragma once

#include "data/save/save_data_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/inspection.h"
#include "support/journey_test.h"

class SceneServicesTest : public JourneyTest {
 protected:
  // Past the tutorial, whose lessons would hold the HUD and the board.
  SceneServicesTest() { Start({.profile = engine::Json::Parse(R"({"introStep": 25})")}); }

  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  // An action that adds its name to `ran`.
  std::function<void()> Note(std::string name) {
    return [this, name] { ran += name; };
  }
  // Twice on the same spot, as fast as can be.
  void DoubleTap(std::string_view name) {
    for (const engine::VisibleControl& control : engine::VisibleControls()) {
      if (control.name != name || control.covered) continue;
      const engine::Vec2 spot(control.rect.center().x, Pilot::Options().height - control.rect.center().y);
      pilot->TapAt(spot);
      return pilot->TapAt(spot);
    }
    ADD_FAILURE() << "there is no " << name << " to tap";
  }
  bool IsBlocked() const { return !pilot->CanTap("HelpButton"); }

  std::string ran;
};
