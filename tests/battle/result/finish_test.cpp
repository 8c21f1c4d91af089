/*
 * Opens the panel that ends a battle and checks what it shows, what it pays and when its buttons
 * take taps. A test fills the battle's tempItemMap and lostMap, then Finish calls Setup and waits
 * for the cells to fade in; the maps must be ready before that, as the cells are made from them.
 * The profile is checked beside the panel, since experience, tutorial step and doubled loot end up
 * there, and some tests also read the local save back.
 */
#include "battle/result/finish.h"

#include "battle/screens_test.h"
#include "board/master/game_master.h"
#include "data/tables/reward_table.h"
#include "engine/host/scripted_host.h"
#include "services/common_util.h"
#include "services/images/image_manager.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class ResultPanelTest : public BattleScreensTest {
 protected:
  static KY_Finish& panel() { return *KY_Finish::instance(); }
  // Key and amount of each cell that shows, in order.
  static std::vector<std::pair<int, std::string>> Shown(const std::vector<Ref<KY_FinishItem>>& cells) {
    std::vector<std::pair<int, std::string>> shown;
    for (const Ref<KY_FinishItem>& cell : cells) {
      if (!cell->object().activeSelf()) continue;
      const ItemPair& item = cell->_itemPair;
      shown.emplace_back(CommonUtil::GeneratePrefabKey(item.itemId, item.itemLv), cell->getValue->text());
    }
    return shown;
  }
  void Finish(bool isWin) {
    panel().Setup(isWin);
    pilot->Wait(1.5);
  }
  // Reads the save itself and not the profile in memory. The result can be empty, so a test should
  // assert it before looking inside.
  static std::optional<UserProfile> saved() {
    return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  }
};

TEST_F(ResultPanelTest, EachResourceHasOneCellWhateverItsLevelsAndStarsAreLeftToHome) {
  Begin(20, Troops(1));
  // Coins and wood are folded into one cell each: one 31 and one 33 make 4, the 33 counting for 3,
  // and two 10032 make 6 of 10031. The keys 10061 and 10062 keep a cell each, the single 10062
  // reading 3. The 11 gets no cell at all.
  battle().tempItemMap = {{31, 1}, {10032, 2}, {11, 3}, {33, 1}, {10061, 1}, {10062, 1}, {11011, 2}};
  battle().lostMap = {{12501, 2}, {12502, 1}, {70001, 1}};
  Finish(true);

  EXPECT_THAT(Shown(panel().allItems), ElementsAre(Pair(31, "4"), Pair(10031, "6"), Pair(10061, "1"),
                                                   Pair(10062, "3"), Pair(11011, "2")));
  EXPECT_THAT(Shown(panel().allLostItems), ElementsAre(Pair(12501, "2"), Pair(12502, "1"), Pair(70001, "1")));
  const std::vector<Ref<KY_FinishItem>>& cells = panel().allItems;
  EXPECT_EQ(cells[0]->bg->sprite, panel().brownBg) << "coins";
  EXPECT_EQ(cells[1]->bg->sprite, panel().brownBg) << "wood";
  EXPECT_EQ(cells[2]->bg->sprite, panel().purpleBg) << "souls";
  EXPECT_EQ(cells[4]->bg->sprite, panel().blueBg) << "a material";
  EXPECT_EQ(panel().allLostItems[0]->bg->sprite, panel().whiteBg);
  EXPECT_EQ(cells[0]->icon->sprite, QN_ImageManager::GetItemImage(ItemType::Coin));
  EXPECT_EQ(panel().allLostItems[2]->icon->sprite, QN_ImageManager::GetItemImage(70001));
  for (const Ref<KY_FinishItem>& cell : cells) {
    if (cell->object().activeSelf()) {
      EXPECT_EQ(cell->canvasGp->alpha, 1) << "every cell has faded in";
    }
  }
  EXPECT_TRUE(panel().rewardText->object().activeSelf());
  EXPECT_TRUE(panel().lostText->object().activeSelf());
  EXPECT_FALSE(overlay().BattleUI->activeSelf()) << "the deploy bar makes way";
}

TEST_F(ResultPanelTest, ALongListShowsEveryEntry) {
  Begin(20, Troops(1));
  // Eleven keys, from 11011 to 11111, each a material of its own at level 1.
  for (int material = 1101; material <= 1111; ++material) battle().tempItemMap[material * 10 + 1] = 1;
  battle().lostMap = {{12501, 1}};
  Finish(false);
  pilot->Wait(1);
  EXPECT_EQ(Shown(panel().allItems).size(), 11u);
  EXPECT_THAT(Shown(panel().allLostItems), ElementsAre(Pair(12501, "1")));
  for (const Ref<KY_FinishItem>& cell : panel().allItems) EXPECT_EQ(cell->canvasGp->alpha, 1);

  // Nothing gained and nothing lost: the banner alone, with no headings.
  pilot.reset();
  Begin(20, Troops(1));
  Finish(false);
  EXPECT_THAT(Shown(panel().allItems), IsEmpty());
  EXPECT_FALSE(panel().rewardText->object().activeSelf());
  EXPECT_FALSE(panel().lostText->object().activeSelf());
  EXPECT_TRUE(panel().defeatedIcon->activeSelf());
  EXPECT_FALSE(panel().victoryIcon->activeSelf());
  EXPECT_FALSE(panel().doubleRewardButton->activeSelf()) << "there is nothing to double";
}

TEST_F(ResultPanelTest, AWinGrantsExperienceAndABossItsRelic) {
  struct Case {
    bool isWin;
    int bossId;
    int stepBefore, stepAfter;
    bool relic;
  };
  // An ordinary win, a first boss win that moves step 23 to 24, a boss win past that step, which
  // stays at 25, and a lost boss fight, which gives neither relic nor experience.
  const Case cases[] = {
      {true, 0, 20, 20, false},
      {true, 15001, 23, 24, true},
      {true, 15001, 25, 25, true},
      {false, 15001, 23, 23, false},
  };
  for (const Case& c : cases) {
    Begin(c.stepBefore, Troops(1));
    // Fixed at 4 so that the win is worth 2 * 4 + 1 = 9.
    profile().userLevel = 4;
    const int expBefore = profile().userExp;
    // The mission is set before Finish, because the panel's Setup pays for the boss that these
    // statics name.
    KY_Finish::isBossMission = c.bossId != 0;
    KY_Finish::bossId = c.bossId;
    Finish(c.isWin);
    EXPECT_EQ(GameMaster::wasWin, c.isWin);
    EXPECT_EQ(profile().userExp - expBefore, c.isWin ? 9 : 0) << c.bossId << " at " << c.stepBefore;
    EXPECT_EQ(profile().introStep, c.stepAfter);
    EXPECT_EQ(UserProfile::CheckIfUnlockOrRelic(15001), c.relic);
    ASSERT_TRUE(saved());
    EXPECT_EQ(saved()->userExp, profile().userExp) << "saved at once";
    EXPECT_EQ(saved()->introStep, c.stepAfter);
    pilot.reset();
  }
}

TEST_F(ResultPanelTest, TheVideoDoublesTheLootOnceAndTheWinsExperienceToo) {
  Begin(20, Troops(1));
  profile().userLevel = 3;
  const int expBefore = profile().userExp;
  // The panel lists tempItemMap while the profile keeps templootMap, so both are filled here and
  // both must read double afterwards.
  battle().tempItemMap = {{31, 2}, {10031, 1}};
  profile().templootMap = {{31, 2}, {10031, 1}};  // as the battle's end handed them over
  Finish(true);
  pilot->Tap("DoubleButton");
  pilot->Wait(1.5);
  EXPECT_THAT(Shown(panel().allItems), ElementsAre(Pair(31, "4"), Pair(10031, "2")));
  EXPECT_EQ(profile().templootMap.at(31), 4);
  EXPECT_EQ(profile().templootMap.at(10031), 2);
  EXPECT_EQ(profile().userExp - expBefore, 2 * 7) << "2 x level + 1, twice, at the same level";
  EXPECT_EQ(profile().userLevel, 3);
  EXPECT_FALSE(pilot->CanTap("DoubleButton"));
  EXPECT_TRUE(panel().victoryIcon->activeSelf());
  EXPECT_EQ(saved()->templootMap.at(31), 4);

  // Tapped twice before the video pays, it still pays once.
  pilot.reset();
  Begin(20, Troops(1));
  battle().tempItemMap = {{31, 2}};
  Finish(false);
  panel().OnClickAdsForAward();
  panel().OnClickAdsForAward();
  pilot->Wait(1.5);
  // No loot was put in templootMap this time, so one payment brings the battle's 2 and a second
  // would make it 4.
  EXPECT_EQ(profile().templootMap.at(31), 2);
  EXPECT_TRUE(panel().defeatedIcon->activeSelf()) << "a doubled defeat is still a defeat";
}

TEST_F(ResultPanelTest, TheDoubleIsOfferedOnlyAfterTheTutorial) {
  for (const auto& [step, offered] : {std::pair(12, false), std::pair(13, true)}) {
    Begin(step, Troops(1));
    // With no loot at all a win still offers the double from step 13 on, as its experience can be
    // doubled; a defeat with nothing gained offers none.
    Finish(true);
    EXPECT_EQ(pilot->CanTap("DoubleButton"), offered) << "at step " << step;
    pilot.reset();
  }
}

TEST_F(ResultPanelTest, HomeTakesThePlayerBackOnce) {
  GameMaster::wasRaided = false;
  Begin(20, Troops(1));
  Finish(true);
  pilot->Tap("HomeButton");
  // A second press before the scene changes. The change takes time, so TestRaid still stands right
  // after it.
  panel().OnClickGoMainScene();
  EXPECT_EQ(world().sceneName(), "TestRaid");
  pilot->Wait(2);
  EXPECT_EQ(world().sceneName(), "MainGame");
  EXPECT_TRUE(GameMaster::wasRaided) << "home learns that the player comes back from a battle";
  EXPECT_FALSE(KY_Finish::_instance) << "the panel goes with its battle";
}

TEST_F(ResultPanelTest, ItsButtonsWaitUntilThePanelHasOpened) {
  // Where each button stands once the panel is open: the same on every opening.
  const auto opened = [&] {
    Begin(20, Troops(1));
    battle().tempItemMap = {{31, 2}};
    profile().templootMap = {{31, 2}};
    panel().Setup(true);
  };
  opened();
  pilot->Wait(1.5);
  std::map<std::string, Vec2> centres;
  // The first opening serves to learn where the buttons end up. Each rect is x, y, width and
  // height, so the centre lies at x + width / 2 and y + height / 2.
  const Json ui = pilot->Execute("ui");
  for (const Json& control : ui.at("controls").array()) {
    const std::string name = control.at("name").string();
    if (name != "HomeButton" && name != "DoubleButton") continue;
    const Json::Array& rect = control.at("rect").array();
    centres[name] = {static_cast<float>(rect[0].number() + rect[2].number() / 2),
                     static_cast<float>(rect[1].number() + rect[3].number() / 2)};
  }
  // Both names must be found, since looking up a missing one in the map below would quietly give
  // 0, 0 and the tap there would prove nothing.
  ASSERT_EQ(centres.size(), 2u);
  pilot.reset();

  // A tap meant for the battle lands as the panel grows in: neither button takes it.
  opened();
  pilot->Wait(0.2);
  EXPECT_FALSE(pilot->CanTap("HomeButton"));
  // The double is tapped first, as a home tap that worked would leave the battle.
  pilot->TapAt(centres["DoubleButton"]);
  pilot->TapAt(centres["HomeButton"]);
  // As long as the test above allows for the way home, so a home tap that had worked would show in
  // the scene name.
  pilot->Wait(2);
  EXPECT_EQ(world().sceneName(), "TestRaid");
  EXPECT_EQ(profile().templootMap.at(31), 2) << "the loot was not doubled unseen";
  EXPECT_TRUE(pilot->CanTap("HomeButton")) << "once open, the panel takes taps";
  EXPECT_TRUE(pilot->CanTap("DoubleButton"));
}

}  // namespace
