// The fixture of the journeys through the town's buildings and heroes: lines of the pilot that must succeed,
// a double tap as fast as a finger can, and the profile in memory and on disk.
#pragma once

#include <optional>
#include <string_view>

#include "data/product_settings.h"
#include "data/save/save_data_manager.h"
#include "engine/core/screen.h"
#include "engine/ui/inspection.h"
#include "support/journey_test.h"

class TownJourneyTest : public JourneyTest {
 protected:
  void Play(std::string_view line) {
    const engine::Json answer = pilot->Execute(line);
    ASSERT_EQ(answer.at("ok"), engine::Json(true)) << line << ": " << answer.Dump();
  }
  // Twice on the same spot within two frames, as a control that grants, pays or leaves must take once.
  void DoubleTap(std::string_view name) {
    for (const engine::VisibleControl& control : engine::VisibleControls()) {
      if (control.name != name || control.covered) continue;
      const engine::Vec2 spot(control.rect.center().x, engine::screen().height() - control.rect.center().y);
      pilot->TapAt(spot);
      return pilot->TapAt(spot);
    }
    ADD_FAILURE() << "there is no " << name << " to tap";
  }
  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static std::optional<UserProfile> saved() {
    return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  }
};
