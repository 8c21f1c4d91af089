// The fixture of the popups' tests: the real game on the home islands, past the tutorial, played by touch.
#pragma once

#include "board/grid/drag_block_manager.h"
#include "board/items/drag_block.h"
#include "data/save/save_data_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/inspection.h"
#include "support/journey_test.h"

class PopupTest : public JourneyTest {
 protected:
  static constexpr std::string_view kPastTheTutorial = R"({"introStep": 25, "userGem": 0, "normalBox": 20})";

  explicit PopupTest(bool videos = true) {
    Start({.videos = videos, .profile = engine::Json::Parse(kPastTheTutorial)});
  }

  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static std::optional<UserProfile> saved() {
    return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  }
  // Twice on the same spot, as fast as can be.
  void DoubleTap(std::string_view name) {
    for (const engine::VisibleControl& control : engine::VisibleControls()) {
      if (!control.object->path().ends_with(name) || control.covered) continue;
      const engine::Vec2 spot(control.rect.center().x, Pilot::Options().height - control.rect.center().y);
      pilot->TapAt(spot);
      return pilot->TapAt(spot);
    }
    ADD_FAILURE() << "there is no " << name << " to tap";
  }
  // A hero of that key on a free tile, dead since now.
  engine::Ref<DragBlock> PutDeadHero(int key) {
    const engine::Json board = pilot->Board();
    for (const engine::Json& tile : board.array()) {
      if (tile.at("item").integer() != 0) continue;
      UserProfile::UpdateBuildingOrHeroLevel(key, 1).isDeath = true;
      const engine::Ref<DragBlock> hero =
          engine::Instantiate("DragItem/" + std::to_string(key))->GetComponent<DragBlock>();
      DragBlockManager::AssignDragBlockToIsland(
          ItemKeys::ConvertVectorToPositionKey(static_cast<int>(tile.at("x").integer()),
                                               static_cast<int>(tile.at("z").integer())),
          *hero);
      hero->Init();
      UserProfile::RegisterGridItem(*hero);
      hero->CheckHeroDead();
      return hero;
    }
    ADD_FAILURE() << "no free tile";
    return nullptr;
  }
};
