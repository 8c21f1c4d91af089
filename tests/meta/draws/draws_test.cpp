/*
 * Checks the draws for heroes and equipment, first as plain lists and rarities, then through the
 * reveal that shows the cards. A draw is paid when it starts and its cards are kept in
 * KY_BuyChest::lastDrawItems; the profile gains them when Confirm is tapped. New heroes and
 * equipment then wait in templootMap for the ship's delivery, while a hero already owned gains a
 * star step instead. The tests read the drawn ids back, since the outcome is random, and wait
 * between touches because the bar, the cards and the closing all take time.
 */
#include <set>

#include "buildings/details/building_details.h"
#include "data/tables/equipment_table.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/overlay/overlay_game_ui.h"
#include "meta/draws/buy_chest.h"
#include "meta/draws/draw_somethings.h"
#include "meta/popups/popup_test.h"
#include "platform/screen/main_camera.h"
#include "services/texts/game_language_manager.h"

namespace {

using namespace engine;

class DrawsTest : public PopupTest {
 protected:
  // A reveal opened as the shop opens one: it hides the HUD, and its callback gives it back.
  Ref<KY_BuyChest> OpenAsTheShop(std::string_view path) {
    const Ref<KY_BuyChest> reveal = KY_BuyChest::Open(path);
    // DoDrawFunction plays into the reveal that is open and opens one itself when there is none,
    // so this one has to be set before a draw starts.
    KY_BuyChest::instance = reveal;
    // Without this mark the reveal does not run closeCb when it is confirmed, and brings the HUD
    // back by itself.
    reveal->isFromMasterShop = true;
    reveal->closeCb = [this] {
      ++closed;
      OverlayGameUI::Instance->ResumeAllUI(false);
    };
    return reveal;
  }
  // Looked up afresh at each call, so it turns null once the reveal has closed.
  static Ref<KY_BuyChest> reveal() { return KY_BuyChest::instance; }
  static std::string Shown(const Ref<FontPro>& label) { return label->text(); }
  static std::string NameOf(int id) { return TrimSpace(GameLanguageManager::GetStringById(id)); }
  static float HudAlpha() { return OverlayGameUI::Instance->mainCanvas->alpha; }

  // How often the callback ran; a second run from a double tap would show here as 2.
  int closed = 0;
};

TEST_F(DrawsTest, BeforeTheThirdStepOnlyTheTwoFirstHeroesComeOutAndTheLastBecomesTheFirstHero) {
  struct Case {
    int step;
    DrawTypeEnum type;
    std::set<int> heroes;
    std::size_t cards;
  } cases[] = {
      {0, DrawTypeEnum::SuperDraw_1, {70001, 70002}, 1},
      {2, DrawTypeEnum::NormalDraw_10, {70001, 70002}, 10},
      {3, DrawTypeEnum::SuperDraw_10, {70001, 70002, 70003, 70004, 70005}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    profile().introStep = c.step;
    profile().initialCharacter = 0;
    std::set<int> seen;
    // Repeated so that every hero allowed has the chance to come up: the check after the loop
    // fails on one that is missing as well as on one too many.
    for (int i = 0; i < 40; ++i) {
      const std::vector<PairValue> list = KY_DrawSomethings::ReturnDrawList(c.type);
      ASSERT_EQ(list.size(), c.cards);
      for (const PairValue& card : list) {
        seen.insert(card.itemId);
        EXPECT_EQ(card.value, 1);
      }
      if (c.step < 3) {
        // Every draw writes it again, so it follows the latest list and not the first.
        EXPECT_EQ(profile().initialCharacter, list.back().itemId);
      }
    }
    EXPECT_EQ(seen, c.heroes);
    if (c.step >= 3) {
      EXPECT_EQ(profile().initialCharacter, 0) << "left alone";
    }
  }
}

TEST_F(DrawsTest, AnEquipmentRollPicksItsRarityAtTheEdgesOfTheTable) {
  struct Case {
    DrawTypeEnum type;
    int roll, rarity;
  } cases[] = {
      {DrawTypeEnum::WeaponEnhanceDraw_1, 0, 2},  {DrawTypeEnum::WeaponEnhanceDraw_1, 45, 2},
      {DrawTypeEnum::WeaponEnhanceDraw_1, 46, 3}, {DrawTypeEnum::WeaponEnhanceDraw_1, 70, 3},
      {DrawTypeEnum::WeaponEnhanceDraw_1, 71, 4}, {DrawTypeEnum::WeaponEnhanceDraw_1, 90, 4},
      {DrawTypeEnum::WeaponEnhanceDraw_1, 91, 5}, {DrawTypeEnum::WeaponDraw_1, 75, 2},
      {DrawTypeEnum::WeaponDraw_1, 76, 3},        {DrawTypeEnum::WeaponDraw_1, 99, 3},
      {DrawTypeEnum::SuperDraw_1, 99, 2},
  };
  // Each edge is tried from both sides. The epic table gives rarity 2 up to 45, 3 up to 70, 4 up
  // to 90 and 5 from 91; the plain one gives 2 up to 75 and 3 above. A type with neither table
  // stays at 2 even for 99.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.roll);
    EXPECT_EQ(KY_DrawSomethings::RarityForRoll(c.type, c.roll), c.rarity);
  }
  const std::vector<PairValue> item = KY_DrawSomethings::ReturnDrawItemList(DrawTypeEnum::WeaponDraw_1);
  ASSERT_EQ(item.size(), 1u);
  ASSERT_NE(StaticItemData::GetItem(item[0].itemId), nullptr);
  // The roll is random here, so the check is on the highest rarity that the plain table can give.
  EXPECT_LE(StaticItemData::GetItem(item[0].itemId)->rarity, 3);
}

TEST_F(DrawsTest, ATenCardDrawShowsTheLastDrawnFirstAndSkipFinishesTheBarBeforeMovingOn) {
  profile().userGem = 950;
  OpenAsTheShop("Prefabs/KY_BuyChest");
  KY_DrawSomethings::instance().DoDrawFunction(DrawTypeEnum::SuperDraw_10, false);
  EXPECT_EQ(profile().userGem, 50);
  EXPECT_EQ(saved()->userGem, 50) << "paid and saved when it starts";
  EXPECT_EQ(HudAlpha(), 0);
  EXPECT_FALSE(MainCamera::instance->object().activeSelf());
  // A copy, to compare the cards with as they are shown. They come from the back of the list:
  // index 9 first, with 9 left to open, then index 8 with 8 left.
  const std::vector<PairValue> cards = KY_BuyChest::lastDrawItems;
  ASSERT_EQ(cards.size(), 10u);

  pilot->Wait(1);
  EXPECT_EQ(Shown(reveal()->currentName), NameOf(cards[9].itemId));
  EXPECT_EQ(Shown(reveal()->boxLeftCount), "9");
  ASSERT_TRUE(pilot->CanTap("Skip"));
  // The first skip fills the bar of the card on show; it takes a second one to move to the next
  // card.
  pilot->Tap("Skip");
  EXPECT_EQ(reveal()->nextStep, 1) << "the bar is at its end";
  EXPECT_EQ(Shown(reveal()->boxLeftCount), "9") << "and the card stays";
  // Longer than the five seconds after which a card that was not skipped gives way to the next.
  pilot->Wait(6);
  EXPECT_EQ(Shown(reveal()->boxLeftCount), "9") << "nothing runs on by itself after a skip";
  pilot->Tap("Skip");
  EXPECT_EQ(Shown(reveal()->currentName), NameOf(cards[8].itemId));
  EXPECT_EQ(Shown(reveal()->boxLeftCount), "8");

  // This card's bar is left to fill by itself, so the reveal goes on without a touch and the count
  // falls from 8 to 7.
  pilot->Wait(0.75 + 0.5 + 5.2);
  EXPECT_EQ(Shown(reveal()->boxLeftCount), "7") << "five seconds after its bar has filled, the next card";
  EXPECT_EQ(profile().heroStatusMap.size(), 0u) << "nothing is owned before the confirm";
}

TEST_F(DrawsTest, AOneCardDrawWaitsForTheConfirmWhichOwnsTheHeroOnceAndGivesTheHudBack) {
  profile().introStep = 3;
  profile().userGem = 100;
  OpenAsTheShop("Prefabs/KY_BuyChest");
  KY_DrawSomethings::instance().DoDrawFunction(DrawTypeEnum::SuperDraw_1, false);
  const int hero = KY_BuyChest::lastDrawItems.at(0).itemId;
  // Well past the time at which a card of a longer draw would move on: the last card stays until
  // it is confirmed.
  pilot->Wait(10);
  EXPECT_FALSE(pilot->CanTap("Skip"));
  // Called directly because the button cannot be tapped. The index must stay at 0, as there is no
  // card after this one.
  reveal()->OnClickSkip();
  EXPECT_EQ(reveal()->_index, 0);
  EXPECT_EQ(Shown(reveal()->currentStarExpText), "1/2") << "a new hero fills the first step";

  // The second tap must add nothing: the callback runs once, the hero has one star step and one
  // copy waits on the ship.
  DoubleTap("Confirm");
  EXPECT_EQ(closed, 1);
  pilot->Wait(1);
  EXPECT_FALSE(reveal());
  EXPECT_EQ(HudAlpha(), 1);
  EXPECT_TRUE(MainCamera::instance->object().activeSelf());
  ASSERT_TRUE(saved()->heroStatusMap.Find(hero));
  EXPECT_EQ(saved()->heroStatusMap.Find(hero)->starExp, 1);
  EXPECT_EQ(saved()->templootMap.Get(hero), 1) << "it comes ashore with the next delivery";
}

TEST_F(DrawsTest, TheStarBarStartsFromTheSavedStarsAndLightsTheNextStarWhenItFills) {
  profile().introStep = 3;
  GameItemStatus owned(1, 70003);
  owned.starExp = 1;
  // Only the fox and the cat can come out here, so both are owned alike.
  for (const int hero : {70001, 70002, 70003, 70004, 70005}) profile().heroStatusMap[hero] = owned;
  OpenAsTheShop("Prefabs/KY_BuyChest");
  KY_DrawSomethings::instance().DoDrawFunction(DrawTypeEnum::NormalDraw_1, false);
  const int hero = KY_BuyChest::lastDrawItems.at(0).itemId;
  // Early enough to see the bar still at the saved value. By the next look it has counted the
  // drawn card, from 1/2 to 2/2, and lit the second star.
  pilot->Wait(0.8);
  EXPECT_EQ(Shown(reveal()->currentStarExpText), "1/2");
  EXPECT_TRUE(reveal()->currentStar[0]->myObj.at(0)->activeSelf());
  EXPECT_FALSE(reveal()->currentStar[1]->myObj.at(0)->activeSelf());
  pilot->Wait(1.5);
  EXPECT_EQ(Shown(reveal()->currentStarExpText), "2/2");
  EXPECT_TRUE(reveal()->currentStar[1]->myObj.at(0)->activeSelf()) << "the second star";
  EXPECT_TRUE(reveal()->currentStar[1]->myObj.at(1)->activeSelf());

  pilot->Tap("Confirm");
  // The saved step of 1 and the drawn card make 2, which is also what the bar showed before
  // anything was committed.
  EXPECT_EQ(profile().heroStatusMap.at(hero).starExp, 2);
  EXPECT_EQ(profile().heroStatusMap.at(hero).GetStar(), 2) << "as the bar said";
  EXPECT_EQ(profile().templootMap.Get(hero), 0) << "an owned hero only gains its star";
  pilot->Wait(1);
}

TEST_F(DrawsTest, DrawingAgainWithTooFewGemsSaysSoAndKeepsTheDrawWhileAVideoDrawsForNothing) {
  profile().introStep = 3;
  profile().userGem = 40;
  OpenAsTheShop("Prefabs/KY_BuyChest");
  // A single draw costs 100 gems, but with true it is not charged: the 40 gems are still there
  // afterwards.
  KY_DrawSomethings::instance().DoDrawFunction(DrawTypeEnum::SuperDraw_1, true);
  pilot->Wait(1.5);
  // Copied because the next draw replaces the list. A refused draw must leave both the cards and
  // the name on show as they are.
  const std::vector<PairValue> shown = KY_BuyChest::lastDrawItems;
  const std::string name = Shown(reveal()->currentName);

  pilot->Tap("Again");
  pilot->Wait(0.3);
  EXPECT_TRUE(pilot->Shows("Not enough gems"));
  EXPECT_EQ(profile().userGem, 40);
  EXPECT_EQ(KY_BuyChest::lastDrawItems.size(), shown.size());
  EXPECT_EQ(KY_BuyChest::lastDrawItems[0].itemId, shown[0].itemId);
  EXPECT_EQ(Shown(reveal()->currentName), name);

  pilot->Tap("Video");
  pilot->Wait(1.5);
  EXPECT_EQ(profile().userGem, 40) << "a video pays for it";
  EXPECT_EQ(reveal()->drawType, DrawTypeEnum::SuperDraw_1);
  EXPECT_EQ(Shown(reveal()->currentName), NameOf(KY_BuyChest::lastDrawItems[0].itemId));

  profile().userGem = 100;
  DoubleTap("Again");
  EXPECT_EQ(profile().userGem, 0) << "one draw however fast it is tapped";
  pilot->Wait(1.5);
  pilot->Tap("Confirm");
  EXPECT_EQ(closed, 1) << "the opener's callback survived both draws";
  // Three draws were played in this reveal. The cards of the first two are dropped when the next
  // one starts, so one hero is owned at the end.
  EXPECT_EQ(profile().heroStatusMap.size(), 1u) << "only the draw last started is committed";
  pilot->Wait(1);
}

TEST_F(DrawsTest, AnEquipmentDrawAgainKeepsTheOpenersCallbackAndRaisesWhatWaitsOnTheShip) {
  const Ref<KY_BuyChest> opened = OpenAsTheShop("Prefabs/KY_BuyChest_ITEM");
  // The cards are handed straight to the reveal here, without DoDrawFunction, so the test hides
  // the HUD itself.
  OverlayGameUI::Instance->HideAllUI(false);
  opened->SetupWeapon1(false);
  opened->GetData(KY_DrawSomethings::ReturnDrawItemList(DrawTypeEnum::WeaponDraw_1));
  pilot->Wait(1.5);
  EXPECT_FALSE(pilot->CanTap("Again")) << "equipment is drawn again only for a video";
  pilot->Tap("Video");
  pilot->Wait(1.5);
  // Read after the video, since the draw that it pays for has replaced the first item.
  const int item = KY_BuyChest::lastDrawItems.at(0).itemId;
  EXPECT_EQ(Shown(reveal()->currentStarExpText), "0/2");
  EXPECT_FALSE(reveal()->currentStar[0]->myObj.at(0)->activeSelf()) << "equipment has no star";
  // Two of the item already wait on the ship. Confirming must add to them and give 3, not set the
  // count to 1.
  profile().templootMap[item] = 2;

  pilot->Tap("Confirm");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(HudAlpha(), 1);
  EXPECT_EQ(saved()->templootMap.Get(item), 3);
  pilot->Wait(1);
}

TEST_F(DrawsTest, TheEpicGearRevealDrawsEpicGearAgain) {
  const Ref<KY_BuyChest> opened = OpenAsTheShop("Prefabs/KY_BuyChest_ITEM");
  OverlayGameUI::Instance->HideAllUI(false);
  // True sets the reveal up for epic gear. The draw after the video must keep both the type and
  // the animator's flag, or it would fall back to plain gear.
  opened->SetupWeapon1(true);
  opened->GetData(KY_DrawSomethings::ReturnDrawItemList(DrawTypeEnum::WeaponEnhanceDraw_1));
  pilot->Wait(1.5);
  pilot->Tap("Video");
  pilot->Wait(1.5);
  ASSERT_EQ(reveal(), opened) << "drawn again in the same reveal";
  EXPECT_EQ(opened->drawType, DrawTypeEnum::WeaponEnhanceDraw_1);
  EXPECT_TRUE(opened->anim->GetBool("isEpic"));
  EXPECT_EQ(KY_BuyChest::lastDrawItems.size(), 1u);
  pilot->Tap("Confirm");
  EXPECT_EQ(closed, 1);
  pilot->Wait(1);
}

TEST_F(DrawsTest, ADrawWithNoRevealOpenOpensOneAndItsEquipmentComesAshoreOnceConfirmed) {
  profile().userGem = 100;
  // No reveal is set beforehand, so the draw opens its own, hides the HUD and the building
  // details, and has to bring both back on Confirm.
  KY_DrawSomethings::instance().DoDrawFunction(DrawTypeEnum::WeaponDraw_1, false);
  ASSERT_TRUE(reveal());
  EXPECT_EQ(profile().userGem, 0);
  EXPECT_FALSE(UI_BuildingDetails::GetInstance().object().activeSelf());
  const int item = KY_BuyChest::lastDrawItems.at(0).itemId;
  pilot->Wait(1.5);
  pilot->Tap("Confirm");
  EXPECT_EQ(HudAlpha(), 1);
  EXPECT_TRUE(UI_BuildingDetails::GetInstance().object().activeSelf());
  // Gives the ship time to deliver: the item moves from templootMap to one tile of the board, so
  // it is counted in one place and gone from the other.
  pilot->Wait(6);
  const Json board = pilot->Board();
  int ashore = 0;
  for (const Json& tile : board.array()) ashore += tile.at("item").integer() == item;
  EXPECT_EQ(ashore, 1);
  EXPECT_EQ(profile().templootMap.Get(item), 0);
}

TEST_F(DrawsTest, ARevealConfirmedWithoutACallbackStillGivesTheHudBack) {
  const Ref<KY_BuyChest> shown = KY_BuyChest::Open("Prefabs/KY_BuyChest");
  shown->closeCb = [this] { ++closed; };  // not marked as the shop's: it does not run
  // A chosen card in place of a random one, so the hero to look for after Confirm is known.
  shown->GetData({PairValue(70004, 1)});
  shown->SetupSuper1();
  pilot->Wait(1);
  EXPECT_EQ(HudAlpha(), 0);
  pilot->Tap("Confirm");
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(HudAlpha(), 1);
  // The hero is owned although closeCb did not run: committing the cards does not depend on the
  // opener.
  EXPECT_TRUE(profile().heroStatusMap.Find(70004));
  pilot->Wait(1);
}

}  // namespace
