/*
 * Plays upgrade ceremonies on a full home board and checks the save, the cameras, the title and
 * the rising tiles frame by frame. A test starts the journey from a JSON profile, commits the
 * pending step, then drives time through the pilot until the title offers Next and the camera
 * flies back. Callbacks append words to a shared log, so one string proves both that they ran and
 * in which order. The upgrade lock, the save lock and the tile list are statics that outlive a
 * test, so the fixture resets them, and a test that commits twice lowers the upgrade lock in
 * between.
 */
#include "battle/spells/spells.h"
#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/islands/merge_score.h"
#include "board/items/drag_block.h"
#include "buildings/upgrade/building_upgrade_helper.h"
#include "buildings/upgrade/upgrade_camera.h"
#include "buildings/upgrade/upgrade_succeed_overlay.h"
#include "data/save/save_data_manager.h"
#include "data/tables/building_table.h"
#include "engine/core/json.h"
#include "engine/ui/inspection.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/tutor_manager.h"
#include "journeys/home_board.h"
#include "platform/screen/main_camera.h"
#include "services/texts/game_language_manager.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using testing::IsEmpty;

// Packs a tile's coordinates into the number that keys gridMap: each is offset by 1000, and x
// takes the upper digits. Key(5, -2) is 1005 and 0998, so 10050998, where the profiles below put
// the castle.
constexpr int Key(int x, int z) { return ItemKeys::ConvertVectorToPositionKey(x, z); }
constexpr int kCastleTile = Key(5, -2);

// Past the tutorial with coins to spare, at the castle's step to level 2, with wood and a hero on the board.
constexpr const char* kCastleStep = R"({
  "introStep": 25, "userCoin": 1000, "upgradeBuildingStep": 5, "unlockedTiles": 32,
  "itemStatusMap": {"801": {"itemId": 801, "level": 1}, "808": {"itemId": 808, "level": 1}},
  "heroStatusMap": {"70001": {"itemId": 70001, "level": 1, "expForHero": 3}},
  "gridMap": {"10050998": 8011, "10000998": 8081, "10031000": 10031, "10041000": 70001}})";

// gridMap values join an item id and its level, so 8011 is building 801 at level 1, and 8012 is
// what the castle's tile must hold after the step to level 2.
class UpgradeCeremonyTest : public JourneyTest {
 protected:
  ~UpgradeCeremonyTest() override {
    TutorFlags::LockMoveUpgradeRes = TutorFlags::Tutorial_LockSaveInternal = false;
    tiles.clear();
  }

  // The step that Commit takes follows from upgradeBuildingStep in this profile, so a test picks
  // its building by that number.
  void Begin(std::string_view profileJson = kCastleStep) { Start({.profile = Json::Parse(profileJson)}); }
  // A new process after a restart begins with none of the statics that the ceremony set.
  void Restart() {
    // Start gets no profile here, so what the second run knows of the upgrade has to come from the
    // save written by the first.
    pilot.reset();
    TutorFlags::LockMoveUpgradeRes = TutorFlags::Tutorial_LockSaveInternal = false;
    tiles.clear();
    Start();
  }
  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  // Reads the file back instead of the profile in memory, which is how a test tells a saved change
  // from one that is merely made.
  static std::optional<UserProfile> saved() {
    return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  }
  // Null both for a missing tile and for an empty one. A Ref kept from here turns false once its
  // object is destroyed, which tests use to see that an old model is gone.
  static Ref<DragBlock> ItemAt(int positionKey) {
    const Ref<IslandBlock> tile = home_board::Tile(positionKey);
    return tile ? tile->dragItem : nullptr;
  }
  static bool HudShown() { return OverlayGameUI::Instance->mainCanvas->object().activeSelf(); }
  static bool BoardCameraShown() { return MainCamera::instance->mainCamera->object().activeSelf(); }
  static Overlay_UpgradeSucceed& overlay() { return *Overlay_UpgradeSucceed::instance; }

  // Commits the pending step as the building panel does; its follow-up raises the tiles, then notes it.
  void Commit() {
    // The step is copied before the commit moves the profile on to the next one. Both dereferences
    // need a pending step that has a cost row.
    const BuildingTarget step = *StaticBuildingData::GetNextBuildingUpgradeTarget();
    BuildingUpgradeHelper::ConfirmUpgradeBuilding(
        step, *StaticBuildingData::GetUpgradeCost(step), tiles, [this] {
          ran += "back ";
          BuildingUpgradeHelper::SharedFollupAfterBuildingUpgrade(tiles, [this] { ran += "follow-up "; });
        });
  }
  // Waits for the title and presses Next as soon as it is offered; `times` presses as fast as can be.
  void PressNext(int times = 1) {
    // Gives up after 600 frames, and the search below then records a failure without stopping the
    // test.
    for (int frame = 0; frame < 600 && !pilot->CanTap("NextButton"); ++frame) pilot->Frames();
    for (const VisibleControl& control : VisibleControls()) {
      if (control.name != "NextButton" || control.covered) continue;
      // Taps measure y from the opposite edge to the control's rect, hence the flip. The spot is
      // worked out once, so a second press lands there even if the first has already taken the
      // button away.
      const Vec2 spot(control.rect.center().x, Pilot::Options().height - control.rect.center().y);
      for (int i = 0; i < times; ++i) pilot->TapAt(spot);
      return;
    }
    ADD_FAILURE() << "Next is not offered";
  }

  // Runs frames until `done`, for at most ten seconds, and tells how long that took.
  double SecondsUntil(const std::function<bool()>& done) {
    // The condition is tested before each frame, so one that already holds gives 0. Running out of
    // time gives 10 seconds and no failure, so callers that care must check the result.
    int frames = 0;
    for (; frames < 600 && !done(); ++frames) pilot->Frames();
    return frames * Pilot::kStep;
  }
  // Searches the whole log, so a word left by an earlier ceremony ends the wait at once; clear the
  // log before waiting for the same word again.
  double SecondsUntilRan(std::string_view text) {
    return SecondsUntil([this, text] { return ran.find(text) != std::string::npos; });
  }

  // Static, so that a follow-up can reach the list without capturing the fixture.
  static inline BuildingUpgradeHelper::TileList tiles;
  std::string ran;
};

TEST_F(UpgradeCeremonyTest, ACastleIsUpgradedAtOnceThenZoomedOntoCelebratedAndItsNewTilesRiseOneByOne) {
  Begin();
  const Ref<DragBlock> oldCastle = ItemAt(kCastleTile);
  const Ref<DragBlock> wood = ItemAt(Key(3, 0));
  const Ref<DragBlock> hero = ItemAt(Key(4, 0));
  const std::size_t tilesBefore = pilot->Board().array().size();
  Commit();

  // No frame has run since the commit, so all of this must have been written inside the call: 1000
  // coins less 50 leaves 950, and 32 tiles plus ten makes 42.
  const std::optional<UserProfile> file = saved();
  ASSERT_TRUE(file) << "saved at once";
  EXPECT_EQ(file->itemStatusMap.at(ItemType::Castle).level, 2);
  EXPECT_EQ(file->upgradeBuildingStep, 6);
  EXPECT_EQ(file->userCoin, 950);
  EXPECT_EQ(file->unlockedTiles, 42) << "castle level 2 raises ten tiles";
  EXPECT_EQ(file->gridMap.at(kCastleTile), 8012);
  EXPECT_EQ(tiles.size(), 10u);
  EXPECT_TRUE(TutorFlags::LockMoveUpgradeRes);
  EXPECT_FALSE(HudShown());
  EXPECT_FALSE(BoardCameraShown());
  EXPECT_FALSE(wood->object().activeSelf()) << "the items are hidden from the start of the zoom";
  EXPECT_TRUE(hero->object().activeSelf()) << "but not the heroes";

  // The checks straddle each moment: 0.9 s is before the zoom ends at 1 s, 1.1 s is after it but
  // before the title at 1.2 s, and 1.3 s is after both.
  pilot->Wait(0.9);
  EXPECT_EQ(ItemAt(kCastleTile), oldCastle) << "the zoom takes a second";
  pilot->Wait(0.2);
  const Ref<DragBlock> newCastle = ItemAt(kCastleTile);
  ASSERT_TRUE(newCastle && newCastle != oldCastle) << "the new model takes the tile";
  EXPECT_EQ(newCastle->level, 2);
  EXPECT_FALSE(oldCastle->object().activeSelf());
  EXPECT_FALSE(overlay().IsShowing()) << "the title waits 0.2 s";
  pilot->Wait(0.2);
  EXPECT_TRUE(overlay().IsShowing());
  EXPECT_TRUE(pilot->Shows("Lv.2 Castle"));
  EXPECT_FALSE(pilot->CanTap("NextButton"));

  // Waits without pressing, because the counted-up figures have to be read while the title is
  // still there. The 48 is level 1's 32 plus the gain of 16.
  for (int frame = 0; frame < 600 && !pilot->CanTap("NextButton"); ++frame) pilot->Frames();
  EXPECT_TRUE(pilot->Shows("48"));
  EXPECT_TRUE(pilot->Shows("(+16)"));
  PressNext(2);
  EXPECT_FALSE(oldCastle) << "the old model has gone";
  EXPECT_TRUE(wood->object().activeSelf()) << "the items come back as the zoom back begins";
  // The two presses have already used a frame each of the zoom back. The extra frame afterwards
  // would expose a second callback from the double press.
  EXPECT_NEAR(SecondsUntilRan("back "), 1 - 2 * Pilot::kStep, 0.02) << "the zoom back takes a second too";
  pilot->Frames();
  EXPECT_EQ(ran, "back ") << "once";
  EXPECT_TRUE(BoardCameraShown());
  EXPECT_TRUE(HudShown());
  EXPECT_FALSE(UpgradeCamera::instance);
  // The first of the ten tiles rises at once, so there are nine gaps of 0.15 s, or 1.35 s in all.
  EXPECT_NEAR(SecondsUntilRan("follow-up"), 9 * 0.15, 0.05) << "the follow-up comes with the last tile";
  EXPECT_EQ(pilot->Board().array().size(), tilesBefore + 10);
  EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
}

TEST_F(UpgradeCeremonyTest, ARestartInTheMiddleOfTheCeremonyKeepsTheUpgradeItsModelAndItsTiles) {
  Begin();
  const std::size_t tilesBefore = pilot->Board().array().size();
  Commit();
  // The follow-up has not run yet, so no tile has risen; the ten found after the restart come from
  // the saved count of 42.
  pilot->Wait(1.5);  // the new model stands, and the title is up
  Restart();

  EXPECT_EQ(UserProfile::GetBuildingLevel(ItemType::Castle), 2);
  EXPECT_EQ(profile().upgradeBuildingStep, 6);
  EXPECT_EQ(home_board::Seen(*pilot).at(kCastleTile), 8012);
  EXPECT_EQ(ItemAt(kCastleTile)->level, 2);
  EXPECT_EQ(profile().unlockedTiles, 42);
  EXPECT_EQ(pilot->Board().array().size(), tilesBefore + 10);
  EXPECT_TRUE(HudShown());
  EXPECT_TRUE(BoardCameraShown());
  EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
}

TEST_F(UpgradeCeremonyTest, ACastleCatchesUpTheTilesItWasOwedAndRaisesNoneWhenTheMapHasNoneLeft) {
  Begin(R"({"introStep": 25, "userCoin": 1000, "upgradeBuildingStep": 5, "unlockedTiles": 29,
            "itemStatusMap": {"801": {"itemId": 801, "level": 1}}, "gridMap": {"10050998": 8011}})");
  Commit();
  // The profile holds 29 tiles where 32 are due, so 3 + 10 = 13 rise, with twelve gaps between
  // them.
  EXPECT_EQ(tiles.size(), 13u) << "three owed below the last level's 32, then ten";
  EXPECT_EQ(profile().unlockedTiles, 42);
  PressNext();
  SecondsUntilRan("back ");
  EXPECT_NEAR(SecondsUntilRan("follow-up"), 12 * 0.15, 0.05);

  // Every tile of the map up: the castle of level 3 raises nothing and the follow-up comes at once.
  const IslandBlock_Mother& islands = *IslandBlock_Mother::instance;
  const int all = static_cast<int>(islands.initialIslands.size() + islands.blocks.size());
  profile().unlockedTiles = all;
  ran.clear();
  // Commit's follow-up writes to the log in place of RunPanelFollowUp, which would lower this
  // lock, so it is lowered by hand before the second commit.
  TutorFlags::LockMoveUpgradeRes = false;
  profile().upgradeBuildingStep = 10;
  Commit();
  EXPECT_THAT(tiles, IsEmpty());
  EXPECT_EQ(profile().unlockedTiles, all);
  PressNext();
  SecondsUntilRan("back ");
  // The wait ended at the word "back ", so finding both words means that they came in the same
  // frame.
  EXPECT_EQ(ran, "back follow-up ") << "at once";
}

TEST_F(UpgradeCeremonyTest, WhileACeremonyRunsTheBoardTakesNoTouchAndNoSecondUpgradeStarts) {
  Begin();
  const Ref<DragBlock> hero = ItemAt(Key(4, 0));
  ASSERT_TRUE(pilot->CanTap("Small")) << "the hero's panel";
  Commit();
  // The waits add up: the checks fall at 0.5 s, inside the one-second zoom, and at 2.5 s, before
  // the title would close by itself.
  for (const double wait : {0.5, 2.0}) {  // zooming in, then under the title
    pilot->Wait(wait);
    EXPECT_FALSE(pilot->CanTap("Small")) << wait;
  }
  // A hero's upgrade or another step now would pay again and take the ceremony's follow-up.
  EXPECT_FALSE(BuildingUpgradeHelper::ConfirmUpgradeHero(*hero, [this] { ran += "hero "; }));
  const BuildingTarget& next = StaticBuildingData::upgradeTarget.at(profile().upgradeBuildingStep);
  BuildingUpgradeHelper::TileList more;
  EXPECT_FALSE(BuildingUpgradeHelper::ConfirmUpgradeBuilding(next, *StaticBuildingData::GetUpgradeCost(next),
                                                             more, [this] { ran += "second "; }));
  EXPECT_EQ(profile().userCoin, 950);
  EXPECT_EQ(profile().upgradeBuildingStep, 6);
  EXPECT_EQ(UserProfile::GetHeroStatus(70001)->level, 1);

  PressNext();
  SecondsUntilRan("follow-up");
  // The exact match also proves that neither refused call left its callback behind to run later.
  EXPECT_EQ(ran, "back follow-up ");
  EXPECT_TRUE(pilot->CanTap("Small")) << "the board takes touches again";
}

TEST_F(UpgradeCeremonyTest, ACeremonyWhoseBuildingOrLastTileHasGoneStillHandsTheBoardBack) {
  Begin();
  Commit();
  Destroy(&ItemAt(kCastleTile)->object());
  // One second in, one second back and 1.35 s of rising tiles make 3.35 s, so 3.5 leaves no room
  // for a title, and nobody presses Next.
  EXPECT_LT(SecondsUntilRan("follow-up"), 3.5) << "the camera flies back without a reveal";
  EXPECT_TRUE(HudShown());
  EXPECT_TRUE(BoardCameraShown());
  EXPECT_FALSE(UpgradeCamera::instance);

  ran.clear();
  // The null stands last, where the follow-up would normally be tied. Two frames are far less than
  // the 0.15 s gap, so it must run with the live tile before it.
  BuildingUpgradeHelper::TileList gone = {MergeScoreManager::GetNextUnlockIsland(0), nullptr};
  BuildingUpgradeHelper::SharedFollupAfterBuildingUpgrade(gone, [this] { ran += "follow-up "; });
  pilot->Frames(2);
  EXPECT_EQ(ran, "follow-up ") << "with the last tile that rises";
}

TEST_F(UpgradeCeremonyTest, TheMagicTowerKeepsItsModelAndABuildingAboveLevel8TakesTheLevel8Model) {
  Begin(R"({"introStep": 25, "userCoin": 9000, "upgradeBuildingStep": 17, "unlockedTiles": 32,
            "itemStatusMap": {"801": {"itemId": 801, "level": 1}, "804": {"itemId": 804, "level": 12}},
            "gridMap": {"10050998": 8011, "10041000": 8048}})");
  const Ref<DragBlock> tower = DragBlockManager::globalMagicTower;
  ASSERT_TRUE(tower);
  // A copy, since the commit could change the profile's own map in place.
  const UserProfile::IntMap board = profile().gridMap;
  Commit();
  PressNext();
  EXPECT_EQ(DragBlockManager::globalMagicTower, tower);
  EXPECT_TRUE(tower->object().activeSelf());
  EXPECT_EQ(profile().gridMap, board) << "the tower is not in the board map";
  // Lets the one-second zoom back finish before the next ceremony begins.
  pilot->Wait(1.1);

  profile().upgradeBuildingStep = 51;  // the barrack to level 13
  TutorFlags::LockMoveUpgradeRes = false;
  Commit();
  // The barrack's status goes from 12 to 13, but its model stops at 8, so the tile keeps 8048 and
  // the item on it reports level 8.
  EXPECT_EQ(profile().gridMap.at(Key(4, 0)), 8048);
  pilot->Wait(1.1);
  const Ref<DragBlock> barrack = ItemAt(Key(4, 0));
  EXPECT_EQ(barrack->itemType, ItemType::Barrack);
  EXPECT_EQ(barrack->level, 8);
  EXPECT_TRUE(barrack->object().activeSelf());
}

TEST_F(UpgradeCeremonyTest, TheFirstMagicTowerBringsTheSpellBarOnceTheCeremonyIsOver) {
  Begin(R"({"introStep": 25, "userCoin": 9000, "upgradeBuildingStep": 17, "unlockedTiles": 32,
            "itemStatusMap": {"801": {"itemId": 801, "level": 1}, "804": {"itemId": 804, "level": 2}},
            "gridMap": {"10050998": 8011, "10041000": 8042}})");
  const Object& spellBar = KY_MagicSkillManager::instance->object();
  ASSERT_FALSE(spellBar.activeSelf()) << "no tower, no spell";
  const BuildingTarget step = *StaticBuildingData::GetNextBuildingUpgradeTarget();
  ASSERT_EQ(step.ItemKey, ItemType::MagicTower);
  // Calls the commit directly because the spell bar depends on RunPanelFollowUp, which the
  // fixture's Commit leaves out.
  BuildingUpgradeHelper::ConfirmUpgradeBuilding(
      step, *StaticBuildingData::GetUpgradeCost(step), tiles, [step] {
        BuildingUpgradeHelper::SharedFollupAfterBuildingUpgrade(
            tiles, [step] { BuildingUpgradeHelper::RunPanelFollowUp(step); });
      });
  PressNext();
  SecondsUntil([] { return !UpgradeCamera::instance; });
  pilot->Wait(0.5);
  EXPECT_TRUE(spellBar.activeSelf());
}

TEST_F(UpgradeCeremonyTest, AHeroUpgradeRaisesOneLevelEmptiesItsSoulsAndSavesThroughTheSaveLock) {
  Begin();
  // With the lock up an ordinary save would be held back, so the file read below shows that a
  // hero's upgrade writes regardless. The null follow-up is allowed.
  TutorFlags::Tutorial_LockSaveInternal = true;
  BuildingUpgradeHelper::ConfirmUpgradeHero(*ItemAt(Key(4, 0)), nullptr);
  const std::optional<UserProfile> file = saved();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->heroStatusMap.at(70001).level, 2);
  EXPECT_EQ(file->heroStatusMap.at(70001).expForHero, 0);
  EXPECT_EQ(file->userCoin, 1000 - 20);
  EXPECT_FALSE(HudShown());
  ASSERT_TRUE(UpgradeCamera::instance);

  // The hero's reveal ends its ceremony. A way back without a follow-up still hands the board its camera.
  pilot->Wait(1);
  UpgradeCamera::instance->ZoomOut();
  pilot->Wait(1.05);
  EXPECT_TRUE(BoardCameraShown());
  EXPECT_FALSE(UpgradeCamera::instance);
}

TEST_F(UpgradeCeremonyTest, TheTitleCountsUpWhatEachKindOfUpgradeGains) {
  Begin();
  struct Case {
    int building, savedLevel;
    std::vector<std::string> shown;
    bool secondLine;
    std::string second = "";  // the value of the second line once counted up, and its gain
    std::string gain = "";
  };
  const std::string troopSlot = GameLanguageManager::GetText(271);
  const std::string heroSlot = GameLanguageManager::GetText(272);
  // Each case stores the level first and then shows the title for it. The ship has no figure to
  // count: level 3 names text 272 and level 4 text 271.
  for (const Case& c : std::vector<Case>{
           {ItemType::Castle, 2, {"Lv.2 Castle"}, true, "48", "(+16)"},
           {ItemType::Castle, 1, {}, true, "32", ""},  // no "(+0)" where nothing is gained
           {ItemType::Farm, 3, {"Lv.3 Farm"}, true, "55", "(+5)"},
           {ItemType::Barrack, 4, {"Lv.4 Barracks"}, true, "5", "(+1)"},  // as many as its wheel shows
           {ItemType::Ship, 3, {heroSlot}, false},
           {ItemType::Ship, 4, {troopSlot}, false},
           {ItemType::Lumber, 3, {"Lv.3 Lumber Mill"}, false},
       }) {
    SCOPED_TRACE(testing::Message() << c.building << " at " << c.savedLevel);
    UserProfile::UpdateBuildingOrHeroLevel(c.building, c.savedLevel);
    overlay().PlayShowSucceed(c.building, c.savedLevel);
    // Counting takes about a second, so the final values stand by now.
    pilot->Wait(1.05);
    for (const std::string& text : c.shown) EXPECT_TRUE(pilot->Shows(text)) << text;
    EXPECT_EQ(overlay().addPart->activeSelf(), c.secondLine);
    if (c.secondLine) {
      EXPECT_EQ(overlay().attack->text(), c.second);
      EXPECT_EQ(overlay().attackAdd->text(), c.gain);
    }
    // Fades the title out fully, so that the next case does not find this one's texts.
    overlay().PlayFadeOutTitle();
    pilot->Wait(1);
  }
}

TEST_F(UpgradeCeremonyTest, TheTitleFinishesCountingOffersNextAndClosesItselfUnlessPressed) {
  Begin();
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Castle, 2);
  overlay().PlayShowSucceed(ItemType::Castle, 2);
  // Time since the title appeared runs 0.95, 1.05, 1.25, 3.75 and 3.85 s: counting ends between
  // the first two, Next is offered by the third, and the title closes itself between the last two.
  // Its text needs up to another second to fade, although IsShowing is already false.
  pilot->Wait(0.95);
  EXPECT_FALSE(pilot->Shows("48")) << "still counting";
  pilot->Wait(0.1);
  EXPECT_TRUE(pilot->Shows("48"));
  EXPECT_FALSE(pilot->CanTap("NextButton"));
  pilot->Wait(0.2);
  EXPECT_TRUE(pilot->CanTap("NextButton"));
  pilot->Wait(3.75 - 1.25);
  EXPECT_TRUE(overlay().IsShowing());
  pilot->Wait(0.1);
  EXPECT_FALSE(overlay().IsShowing());
  pilot->Wait(1);
  EXPECT_FALSE(pilot->Shows("Lv.2 Castle"));
}

TEST_F(UpgradeCeremonyTest, AMilestoneIsPresentedAndGivesTheBoardBack) {
  Begin();
  IslandMilestone& group = *IslandBlock_Mother::instance->milestoneIslands.front();
  GX_TutorManager::OnUnlockMilestoneIslands(group);
  // Either a hidden HUD or one that ignores touches will do here; what must not happen is that it
  // is both shown and usable.
  EXPECT_FALSE(HudShown() && OverlayGameUI::Instance->mainCanvas->interactable);
  EXPECT_TRUE(TutorFlags::LockMoveUpgradeRes);
  pilot->Wait(1.5);
  EXPECT_TRUE(pilot->Shows(GameLanguageManager::GetText(group.exactIslandId)));
  EXPECT_TRUE(pilot->Shows(GameLanguageManager::GetText(277)));
  PressNext();
  pilot->Wait(1);
  EXPECT_TRUE(OverlayGameUI::Instance->mainCanvas->interactable);
  EXPECT_FALSE(TutorFlags::LockMoveUpgradeRes) << "upgrades are offered again";
  EXPECT_FALSE(MapEffectUtils::fireworkCache);
}

}  // namespace
