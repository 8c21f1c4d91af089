/*
 * Connects developer buttons to the game's own calls. A key toggles a screen that is made from a
 * template over the home overlay and held in the static `shown`. Its buttons load scenes, grant
 * experience, coins and gems, or close the panels and set up a raid or a defence. Apart from
 * these, a small component sends a path agent after a target.
 */
#include "hud/developer/test_panels.h"

#include "battle/defence/defence_picker.h"
#include "battle/prepare/ready_go.h"
#include "board/grid/drag_block_manager.h"
#include "board/items/drag_block.h"
#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "services/common_util.h"
#include "services/developer_keys.h"

using namespace engine;

namespace {

constexpr std::string_view kPanels = "Prefabs/DeveloperPanels";
constexpr int kFlyingStars = 10;
constexpr int kAddedExp = 30;
constexpr int kAddedCoins = 500;
constexpr int kAddedGems = 200;

}  // namespace

void TestUI::Describe(Type<TestUI>& type) {
  type.Operation("OnClickMain", &TestUI::OnClickMain)
      .Operation("OnClickBattle", &TestUI::OnClickBattle)
      .Operation("OnClickAddExp", &TestUI::OnClickAddExp)
      .Operation("OnClickAddGemCoin", &TestUI::OnClickAddGemCoin);
}

// Straight to the scene, past the game's scene changer and its cover.
void TestUI::OnClickMain() { world().LoadSceneAsync("MainGame"); }

void TestUI::OnClickBattle() { world().LoadSceneAsync("8880001"); }

void TestUI::OnClickAddExp() {
  // The stars need a castle on the board to fly to. Without one the experience is granted all the
  // same.
  if (DragBlockManager::instance) {
    if (const Ref<DragBlock> castle = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Castle))
      CommonUtil::FlyObj_Exp(ItemType::Star, kFlyingStars, castle->object(), true);
  }
  CommonUtil::AddExp(kAddedExp, true);
}

void TestUI::OnClickAddGemCoin() {
  CommonUtil::AddCoin(kAddedCoins);
  CommonUtil::AddGem(kAddedGems);
  // Comes after the grants, since the counters read the profile. Without an overlay the grants
  // still stand.
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) {
    hud->RefreshUICoin();
    hud->RefreshUIGem();
  }
}

void ForTest_UIMain::Describe(Type<ForTest_UIMain>& type) {
  type.Field("flyPos", &ForTest_UIMain::flyPos)
      .Operation("OnClickGoBattle", &ForTest_UIMain::OnClickGoBattle)
      .Operation("OnClickGoDefence", &ForTest_UIMain::OnClickGoDefence)
      .Operation("OnClickGetItem", &ForTest_UIMain::OnClickGetItem);
}

void ForTest_UIMain::OnClickGoBattle() {
  // While either picker is in use the button does nothing, and the panels stay open.
  if (KY_ReadyGoBattleManager::isBattleSelectMode || KY_ReadyGoDefenceManager::isDefenseSelectMode) return;
  // This may destroy the object that the button itself belongs to, so what follows must not use
  // members of this component.
  DeveloperPanels::Close();
  KY_ReadyGoBattleManager::instance()->Setup(ItemType::MineCave, 0, false);
}

void ForTest_UIMain::OnClickGoDefence() {
  if (KY_ReadyGoBattleManager::isBattleSelectMode || KY_ReadyGoDefenceManager::isDefenseSelectMode) return;
  // As for the raid: close first, then go on without touching this component.
  DeveloperPanels::Close();
  KY_ReadyGoDefenceManager::instance()->Setup();
}

void ForTest_UIMain::OnClickGetItem() { StartRoutine(*this, GetAllBoatLoot()); }

Routine ForTest_UIMain::GetAllBoatLoot() { co_await NextFrame(); }

void FollowTargetTest::Describe(Type<FollowTargetTest>& type) {
  type.Field("aa", &FollowTargetTest::aa).Field("target", &FollowTargetTest::target);
}

void FollowTargetTest::OnFrame(float /*dt*/) {
  if (aa && target) aa->RequestPath(target->transform().position());
}

void DeveloperPanels::Describe(Type<DeveloperPanels>& /*type*/) {}

void DeveloperPanels::OnFrame(float /*dt*/) {
  if (DeveloperKeyPressed(Key{kKey})) Toggle();
}

// `shown` is static and would otherwise outlast the component that manages it.
void DeveloperPanels::OnDestroy() { shown = nullptr; }

void DeveloperPanels::Toggle() {
  if (shown) return Close();
  // Keeps the object rather than the TestUI on it, because Close destroys the screen as a whole.
  shown = OpenOverHud<TestUI>(kPanels)->object();
}

void DeveloperPanels::Close() {
  if (shown) Destroy(shown);
  // Cleared at once, so that the next Toggle opens a new screen whenever the old one is really
  // taken down. With nothing open, Close changes nothing.
  shown = nullptr;
}
