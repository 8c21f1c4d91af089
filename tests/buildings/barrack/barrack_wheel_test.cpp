/*
 * Opens the barrack wheel, turns and leaves it by taps and swipes, and checks its cards, its dial
 * and its hold on the board behind it. The fixture starts from intro step 25 and a barrack at
 * level 3; a test that needs another level calls SetBarrack before Init, which sets up the cards
 * for the level. Time runs through the pilot: the show clip ends, then the dial turns, and a
 * little later the exit answers. The wheel is a singleton, so a test that opens it in a loop
 * closes or destroys it in each round.
 */
#include "buildings/barrack/barrack_wheel.h"

#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/items/drag_block.h"
#include "board/items/merge_rules.h"
#include "buildings/upgrade/building_upgrade_helper.h"
#include "data/product_settings.h"
#include "data/profile/tutor_flags.h"
#include "engine/scene/world.h"
#include "support/scene_services_test.h"

namespace {

using namespace engine;

constexpr Vec2 kTopCard(270, 430);  // the middle of the card at the top, in pixels from the top left

class BarrackWheelTest : public SceneServicesTest {
 protected:
  BarrackWheelTest() {
    profile().introStep = 25;
    SetBarrack(3);
  }
  // The flag is static and outlives the fixture. The test of the unbuilt barrack ends with it
  // still set, so without this reset it would carry over into later tests.
  ~BarrackWheelTest() override { TutorFlags::Tutorial_LockSaveInternal = false; }

  // The order matters: the refresh comes second, so that the new level is already in the profile
  // when the merge maps are made again.
  static void SetBarrack(int level) {
    UserProfile::UpdateBuildingOrHeroLevel(ItemType::Barrack, level);
    MergeRuleEngine::RefreshMergeMaps();
  }
  // Opens the wheel and waits until the dial is free.
  BarrackManager& Open(bool hasNewCard = false, int card = 0) {
    BarrackManager& wheel = BarrackManager::GetInstance();
    wheel.Init(hasNewCard, card);
    // By now the show clip has ended and the dial turns, but the exit may still be shut, as it
    // follows 0.3 s after the clip. Callers that want to leave wait at least 0.2 s more.
    pilot->Wait(0.8);
    return wheel;
  }
  // The first locked part stands for the whole card, so the list must not be empty.
  static bool Locked(const BarrackCard& card) { return card.lockedParts.front()->activeSelf(); }
  // The three switches and three components with which the board listens.
  static bool BoardIsLive() {
    return !BoardPicking::isStopDragItemGlobally() && !BoardPicking::isStopClickDragItem &&
           !TouchCamera::instance->isStopGlobalCameraMove && TouchCamera::instance->enabled() &&
           BoardPicking::instance->enabled() && BoardTouchInput::instance->enabled();
  }
  // Not the negation of BoardIsLive: both want all six values to agree. A board that got only some
  // of its input back fails both checks, so a half-finished release can't pass for either state.
  static bool BoardIsStill() {
    return BoardPicking::isStopDragItemGlobally() && BoardPicking::isStopClickDragItem &&
           TouchCamera::instance->isStopGlobalCameraMove && !TouchCamera::instance->enabled() &&
           !BoardPicking::instance->enabled() && !BoardTouchInput::instance->enabled();
  }
  // Brings the angle into the range of Pos_Z, so -54 becomes 306. Values just under zero stay as
  // they are: a rounding error of -0.0001 must compare as near 0 and not turn into 359.9999.
  static float DialAngle(const BarrackManager& wheel) {
    const float z = wheel.rotation->transform().localEulerAngles().z;
    return z < -0.5f ? z + 360 : z;
  }
  // Reads the stored profile, not the one in memory, so a test can tell what was really written.
  // The result can be empty and has to be checked before use.
  static std::optional<UserProfile> Saved() {
    return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  }
};

// The table leads from card to level and CardOpenedAtLevel from level to card, so the loop checks
// that the two agree for levels 1 to 18. Past the last level the answer is 0, which stands for no
// card. The fatal check on Find keeps the next line from following a null pointer.
TEST_F(BarrackWheelTest, TheCardOfANewLevelIsTheOneWhoseRecipeThatLevelOpens) {
  const auto& opens = MergeRuleEngine::tables().barrackUnlockLv;
  for (int level = 1; level <= 18; ++level) {
    const int card = BarrackManager::CardOpenedAtLevel(level);
    ASSERT_NE(opens.Find(card), nullptr) << level;
    EXPECT_EQ(*opens.Find(card), level);
  }
  EXPECT_EQ(BarrackManager::CardOpenedAtLevel(4), ItemType::Shadow) << "not the card that level 5 opens";
  EXPECT_EQ(BarrackManager::CardOpenedAtLevel(19), 0);
}

TEST_F(BarrackWheelTest, AfterABarrackUpgradeTheWheelOpensOnTheCardThatTheNewLevelOpens) {
  for (const auto& [level, card] :
       {std::pair{1, ItemType::Birdman}, {4, ItemType::Shadow}, {13, ItemType::FireWizard}}) {
    SCOPED_TRACE(level);
    SetBarrack(level);
    BuildingUpgradeHelper::RunPanelFollowUp({.ItemKey = ItemType::Barrack, .Level = level});
    ASSERT_TRUE(BarrackManager::instance);
    EXPECT_TRUE(BarrackManager::instance->showNewCard);
    EXPECT_EQ(BarrackManager::instance->newCard, card);
    EXPECT_TRUE(BoardIsStill());
    // The wheel must be gone before the next round, or the checks there could be met by the wheel
    // of the level before.
    Destroy(&BarrackManager::instance->object());
    pilot->Wait(0.1);
  }
}

// A reveal is asked for each time, but neither 0 nor the wall has a card to turn to. Init then has
// to drop showNewCard and show the upper part, so that the ordinary exit works without any recipe
// button.
TEST_F(BarrackWheelTest, ACardThatIsNotOnTheWheelOpensItWithoutARevealThatCouldHoldItShut) {
  for (const int card : {0, static_cast<int>(ItemType::Wall)}) {
    SCOPED_TRACE(card);
    BarrackManager& wheel = Open(true, card);
    EXPECT_FALSE(wheel.showNewCard);
    EXPECT_TRUE(wheel.upperPart->activeSelf());
    pilot->Wait(0.2);  // the exit is ready 0.3 s after the show clip
    pilot->Tap("BarrackExit");
    pilot->Wait(0.6);
    EXPECT_FALSE(BarrackManager::instance);
    EXPECT_TRUE(BoardIsLive());
  }
}

TEST_F(BarrackWheelTest, OpeningShowsNineteenCardsWithWhatTheLevelOpensAndStopsTheBoard) {
  // Checked before opening, so that the still board further down is known to be the wheel's doing.
  ASSERT_TRUE(BoardIsLive());
  ASSERT_FALSE(IsBlocked());
  BarrackManager& wheel = Open();
  EXPECT_FALSE(BarrackManager::canShowNow);
  EXPECT_TRUE(BoardIsStill());
  EXPECT_EQ(wheel.titleLabel->text(), "Lv.3 - Barracks");
  EXPECT_EQ(wheel.formulaLabel->text(), "x4");

  ASSERT_EQ(wheel.allCard.size(), 19u);
  for (int i = 0; i < 19; ++i) {
    const BarrackCard& card = *wheel.allCard[i];
    SCOPED_TRACE(i);
    // The cards follow the item keys without a gap, so the index of a card is also its offset from
    // the rabbit.
    EXPECT_EQ(card.itemKey, ItemType::RabbitWarrior + i);
    // Card i is turned back by 17 degrees times i, and the angle is read as a positive one: card 3
    // stands at 309 and card 18 at 54. Card 0 reads as 0, not 360, hence the separate case.
    EXPECT_NEAR(card.transform().localEulerAngles().z, i == 0 ? 0 : 360 - 17.0f * i, 1e-3f);
    // At level 3 the cards 0 to 3 are open. Card n opens at level n, so card 0 needs no level at
    // all.
    EXPECT_EQ(Locked(card), i >= 4);
    EXPECT_EQ(card.coreIcon->color, i >= 4 ? Color(0, 0, 0, 0.5f) : kWhite);
  }
  const BarrackCard& wolf = *wheel.allCard[3];
  EXPECT_EQ(wolf.nameText->text(), "Wolf");
  EXPECT_EQ(wolf.sloganText->text(), "First to the fight, first to dinner.");
  EXPECT_TRUE(wolf.melee->activeSelf());
  EXPECT_FALSE(wolf.tank->activeSelf());
  // Index 7 shows both ways of counting: the recipe number starts at 1 and gives 8, while the
  // level that unlocks it equals the index, 7.
  const BarrackCard& sunflower = *wheel.allCard[7];
  EXPECT_EQ(sunflower.nameText->text(), "???");
  EXPECT_EQ(sunflower.sloganText->text(), "Recipe No. 8");
  EXPECT_EQ(sunflower.unlockedHint->text(), "Unlocks at<br>Barracks Lv.7");
  EXPECT_FALSE(sunflower.healer->activeSelf()) << "a locked card hides its attack style";

  // Stars light by rarity, from one for a common troop to five for a legendary one.
  for (const auto& [index, lit] : {std::pair{0, 1}, {4, 2}, {18, 5}}) {
    const auto& stars = wheel.allCard[index]->stars;
    EXPECT_EQ(std::ranges::count_if(stars, [](const Ref<Image>& star) { return !star->grey; }), lit) << index;
  }

  wheel.allCard[3]->OnClickAttackType();
  pilot->Frames();
  EXPECT_TRUE(pilot->Shows("Attack style: Melee"));
}

TEST_F(BarrackWheelTest, ADragTurnsTheDialWhichCoastsAfterTheFingerLifts) {
  BarrackManager& wheel = Open();
  pilot->Swipe(kTopCard, kTopCard - Vec2(160, 0));
  // Read as the finger lifts, before any more frames run, so that growth after this point can only
  // come from coasting.
  const float lifted = wheel.Pos_Z;
  EXPECT_GT(lifted, 0);
  pilot->Wait(0.5);
  EXPECT_GT(wheel.Pos_Z, lifted) << "it coasts on";
  const float rest = wheel.Pos_Z;
  pilot->Wait(0.5);
  EXPECT_EQ(wheel.Pos_Z, rest) << "and comes to rest";
  EXPECT_NEAR(DialAngle(wheel), wheel.Pos_Z, 1e-3f);
  // The top card is the angle divided by the 17 degrees between cards, rounded: 40 / 17 is about
  // 2.35 and gives card 2. The rounding must be the one the wheel uses, which sends halves to the
  // even number.
  const int top = static_cast<int>(std::nearbyint(wheel.Pos_Z / 17));
  EXPECT_EQ(wheel.currentTop, wheel.allCard[top]);
  EXPECT_EQ(wheel.currentTop->object().parent(), wheel.topLayer) << "drawn above its neighbours";
  EXPECT_EQ(wheel.allCard[0]->object().parent(), wheel.cardHolder);

  // The other way, far beyond the first card, stops at it.
  pilot->Swipe(kTopCard - Vec2(200, 0), kTopCard + Vec2(200, 0));
  pilot->Wait(1);
  EXPECT_EQ(wheel.Pos_Z, 0);
}

TEST_F(BarrackWheelTest, TheDialStaysWithinItsCardsAndTheNearestCardIsOnTop) {
  BarrackManager& wheel = Open();
  struct Case {
    float from, dragX, to;
  };
  // The dial turns against the drag by 0.07 degrees a pixel, so 100 pixels take 100 down to 93.
  // The result is held between 0 and 306, which is 18 times 17: 3 - 7 ends at 0 and 300 + 70 at
  // 306. The vertical part of the drag, 40, has no effect.
  for (const Case& turn : {Case{100, 100, 93}, {100, -100, 107}, {3, 100, 0}, {300, -1000, 306}}) {
    wheel.Pos_Z = turn.from;
    wheel.OnRotate(Vec2(turn.dragX, 40));
    EXPECT_NEAR(wheel.Pos_Z, turn.to, 1e-3f) << turn.from << " " << turn.dragX;
  }
  // Halves go to the even neighbour.
  for (const auto& [angle, top] : {std::pair{8.5f, 0}, {25.5f, 2}, {42.5f, 2}, {306.0f, 18}}) {
    // Two cases in a row end at card 2, so the index is cleared to make sure that each call works
    // it out anew.
    wheel.previousTopIndex = -1;
    wheel.Pos_Z = angle;
    wheel.OnRotate(Vec2(0));
    EXPECT_EQ(wheel.previousTopIndex, top) << angle;
    EXPECT_EQ(wheel.currentTop, wheel.allCard[top]) << angle;
  }
}

TEST_F(BarrackWheelTest, ExitWaitsUntilTheDialIsFreeThenLeavesOnceAndGivesTheBoardBack) {
  // Open is not used here, because its longer wait could miss the short time in which the dial is
  // free but the exit is not.
  BarrackManager::GetInstance().Init(false, 0);
  pilot->Wait(0.7);  // the show clip has ended, but not 0.3 s ago
  pilot->Tap("BarrackExit");
  EXPECT_FALSE(BarrackManager::instance->lockRotation);
  EXPECT_FALSE(BarrackManager::instance->readyForExit);
  pilot->Wait(0.6);
  ASSERT_TRUE(BarrackManager::instance) << "that tap did nothing";
  EXPECT_TRUE(BarrackManager::instance->readyForExit);

  DoubleTap("BarrackExit");
  // The board gets its input back with the tap, before the closing wheel has gone.
  EXPECT_TRUE(BoardIsLive());
  pilot->Wait(0.6);
  EXPECT_FALSE(BarrackManager::instance);
  EXPECT_TRUE(BarrackManager::canShowNow);
  EXPECT_FALSE(IsBlocked()) << "the HUD is back";
  EXPECT_EQ(profile().introStep, 25);
}

TEST_F(BarrackWheelTest, ANewLevelTurnsToItsCardWhichOpensAsItIsUnveiled) {
  SetBarrack(4);
  BarrackManager& wheel = BarrackManager::GetInstance();
  wheel.Init(true, BarrackManager::CardOpenedAtLevel(4));
  const BarrackCard& shadow = *wheel.allCard[4];
  EXPECT_TRUE(Locked(shadow)) << "although level 4 opens it";
  EXPECT_FALSE(wheel.upperPart->activeSelf());

  pilot->Wait(1.5);  // the show clip and the turn of 0.8 s
  // Card 4 comes to the top at 4 times 17, which is 68 degrees.
  EXPECT_NEAR(DialAngle(wheel), 68, 1e-3f);
  EXPECT_EQ(wheel.Pos_Z, 68);
  EXPECT_EQ(wheel.targetcard, wheel.allCard[4]);
  EXPECT_EQ(shadow.object().parent(), wheel.topLayer);

  pilot->Wait(1.5);
  EXPECT_FALSE(Locked(shadow));
  EXPECT_EQ(shadow.nameText->text(), "Shadow");
  EXPECT_TRUE(pilot->Shows("New recipe!"));
  pilot->Swipe(kTopCard, kTopCard - Vec2(200, 0));
  EXPECT_EQ(wheel.Pos_Z, 68) << "the dial is held while the card is shown";

  // The second tap must do no harm. From here both the dial and the exit stay held for about a
  // second: the tap at 0.5 s is ignored, and the swipe at 1.1 s turns the dial again.
  DoubleTap("NewRecipeButton");
  EXPECT_TRUE(wheel.upperPart->activeSelf());
  pilot->Wait(0.5);
  pilot->Tap("BarrackExit");
  EXPECT_TRUE(BarrackManager::instance) << "not before a second has passed";
  pilot->Wait(0.6);
  pilot->Swipe(kTopCard, kTopCard - Vec2(100, 0));
  EXPECT_GT(wheel.Pos_Z, 68);
  pilot->Wait(1);
  pilot->Tap("BarrackExit");
  pilot->Wait(0.6);
  EXPECT_FALSE(BarrackManager::instance);
  EXPECT_TRUE(BoardIsLive());
}

// Both ways out must release the board, although neither goes through the exit button. The second
// close in a row has to be harmless, and only the close that passes true is expected to bring back
// the HUD.
TEST_F(BarrackWheelTest, AWheelClosedFromOutsideOrDestroyedGivesTheBoardItsInputBack) {
  for (const bool fromOutside : {true, false}) {
    SCOPED_TRACE(fromOutside);
    Open();
    ASSERT_TRUE(BoardIsStill());
    if (fromOutside) {
      BarrackManager::ClosePanelIfExist(true);
      BarrackManager::ClosePanelIfExist(true);
    } else {
      Destroy(&BarrackManager::instance->object());
    }
    pilot->Wait(0.6);
    EXPECT_FALSE(BarrackManager::instance);
    EXPECT_TRUE(BarrackManager::canShowNow);
    EXPECT_TRUE(BoardIsLive());
    if (fromOutside) {
      EXPECT_FALSE(IsBlocked()) << "the HUD is back when asked for";
    }
  }
  BarrackManager::ClosePanelIfExist(true);  // none is open: nothing happens
}

TEST_F(BarrackWheelTest, LeavingAfterTheTutorialsFirstBarrackRaisesTheFarmAndSaves) {
  profile().introStep = TutorFlags::FinishTutorialStep;
  TutorFlags::Tutorial_LockSaveInternal = true;
  SetBarrack(1);
  Open(true, BarrackManager::CardOpenedAtLevel(1));
  // Together with the wait in Open this covers the show clip, the turn to the card and its
  // unveiling, after which the recipe button can be tapped.
  pilot->Wait(2.5);
  pilot->Tap("NewRecipeButton");
  pilot->Wait(1.1);
  DoubleTap("BarrackExit");
  // Outside checks may close it meanwhile; the ending goes on.
  BarrackManager::ClosePanelIfExist(false);
  pilot->Wait(0.7);

  EXPECT_FALSE(BarrackManager::instance);
  EXPECT_EQ(profile().introStep, TutorFlags::FinishFirstBarrack);
  EXPECT_FALSE(TutorFlags::Tutorial_LockSaveInternal);
  // The stored step, not just the one in memory, has to be the new one, so the save must come
  // after the step moves on.
  ASSERT_TRUE(Saved());
  EXPECT_EQ(Saved()->introStep, TutorFlags::FinishFirstBarrack);
  const IslandBlock& farmTile = *IslandBlock_Mother::instance->farmIslands.back();
  EXPECT_TRUE(farmTile.object().activeSelf());
  ASSERT_TRUE(farmTile.dragItem);
  EXPECT_EQ(farmTile.dragItem->itemType, ItemType::Farm);
  EXPECT_TRUE(BoardIsLive() || TouchCamera::instance->isStopGlobalCameraMove) << "at most the glide holds it";
  pilot->Wait(0.5);
  EXPECT_TRUE(BoardIsLive());
  EXPECT_FALSE(IsBlocked());
}

// Here the step is the same as in the test before, but the barrack is at level 0. The step alone
// must not set off the tutorial's ending; the farm, the step and the save lock all stay as they
// were.
TEST_F(BarrackWheelTest, TheUnbuiltBarracksWheelLeavesTheTutorialWhereItStands) {
  profile().introStep = TutorFlags::FinishTutorialStep;
  TutorFlags::Tutorial_LockSaveInternal = true;  // as the panel of the first barrack sets it
  SetBarrack(0);
  const IslandBlock& farmTile = *IslandBlock_Mother::instance->farmIslands.back();
  // Noted before the wheel opens, so that the test compares with the state it found and does not
  // assume whether the farm is shown.
  const bool farmShown = farmTile.object().activeSelf();
  Open();
  pilot->Wait(0.2);
  pilot->Tap("BarrackExit");
  pilot->Wait(0.7);

  EXPECT_FALSE(BarrackManager::instance);
  EXPECT_EQ(profile().introStep, TutorFlags::FinishTutorialStep);
  EXPECT_EQ(farmTile.object().activeSelf(), farmShown);
  EXPECT_TRUE(TutorFlags::Tutorial_LockSaveInternal) << "the first barrack's save still waits for its wheel";
  EXPECT_TRUE(BoardIsLive());
  EXPECT_FALSE(IsBlocked());
}

}  // namespace
