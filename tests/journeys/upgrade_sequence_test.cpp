#include "buildings/barrack/barrack_wheel.h"
#include "buildings/panel/building_panel.h"
#include "buildings/upgrade/upgrade_camera.h"
#include "buildings/upgrade/upgrade_succeed_overlay.h"
#include "data/product_settings.h"
#include "data/profile/tutor_flags.h"
#include "data/tables/building_table.h"
#include "engine/text/unicode.h"
#include "journeys/home_board.h"
#include "services/texts/game_language_manager.h"
#include "services/wallet/item_values.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using testing::IsEmpty;

using TilePoint = std::pair<int, int>;

// How a step's rows are filled from the board: items dragged onto the building, or pulled by the green fill
// buttons. What the board lacks is then bought with gems through the purple ones.
enum class Fill { Drop, Green };

// How the ceremony's title is left: by its Next button, or by its own close.
enum class Title { Next, Wait };

class UpgradeSequenceTest : public JourneyTest {
 protected:
  struct Row {
    const char* name;  // in the panel's card
    int itemKey;
    int level;  // of a tool; 0 for wood and rock
    int need;
    int UserProfile::*fill;
  };

  // A touch that fails leaves nothing to check after it.
  void Play(std::string_view line) {
    const Json answer = pilot->Execute(line);
    if (!answer.at("ok").boolean()) throw std::runtime_error(Format("{}: {}", line, answer.Dump()));
  }
  // Runs frames until `done`, for at most `seconds`.
  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; !done(); waited += 0.1) {
      if (waited >= seconds) return false;
      pilot->Wait(0.1);
    }
    return true;
  }
  bool WaitFor(std::string_view control, double seconds) {
    return WaitUntil([&] { return pilot->CanTap(control); }, seconds);
  }
  // Until no item flies onto the board, as rewards and what a fill leaves over do.
  void WaitForRest() {
    WaitUntil(
        [] {
          for (const auto& [key, levels] : DragBlockManager::dragItemMap) {
            for (const auto& [level, items] : levels) {
              if (std::ranges::any_of(items,
                                      [](const Ref<DragBlock>& item) { return item->lockedAutoMerge; }))
                return false;
            }
          }
          return true;
        },
        5);
  }

  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static UserProfile Saved() {
    const std::optional<UserProfile> saved =
        SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
    if (!saved) throw std::runtime_error("nothing is saved");
    return *saved;
  }
  static const BuildingTarget& Target() {
    return *StaticBuildingData::upgradeTarget.Find(profile().upgradeBuildingStep);
  }

  // The tile of the first item seen whose template key is wanted.
  std::optional<TilePoint> TileOf(const std::function<bool(int)>& wanted) const {
    const Json board = pilot->Board();
    for (const Json& tile : board.array()) {
      if (wanted(static_cast<int>(tile.at("item").integer())))
        return TilePoint(static_cast<int>(tile.at("x").integer()), static_cast<int>(tile.at("z").integer()));
    }
    return std::nullopt;
  }
  std::optional<TilePoint> BuildingTile(int itemKey) const {
    return TileOf([itemKey](int key) { return key / 10 == itemKey; });
  }
  // What fills the row from the board: the best wood or rock, or the tool itself.
  std::optional<TilePoint> ItemFor(const Row& row) const {
    for (int level = row.level > 0 ? row.level : 8; level >= std::max(1, row.level); --level) {
      const int key = ItemKeys::GeneratePrefabKey(row.itemKey, level);
      if (const auto found = TileOf([key](int seen) { return seen == key; })) return found;
    }
    return std::nullopt;
  }

  // The step's panel, closed to its badge over the step's building.
  void ExpectPanel() {
    ASSERT_TRUE(WaitFor("Closed", 2)) << "the step's panel shows";
    const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance();
    ASSERT_TRUE(panel && panel->myDragBlock);
    EXPECT_EQ(panel->myDragBlock->ItemKey(), Target().ItemKey) << "over the step's building";
  }

  void FillRows(Fill way) {
    const BuildingTarget& target = Target();
    const BuildingUpgrade cost = *StaticBuildingData::GetUpgradeCost(target);
    const Row rows[] = {{"Wood", ItemType::Wood, 0, cost.requireWood, &UserProfile::currentFillWood},
                        {"Rock", ItemType::Rock, 0, cost.requireRock, &UserProfile::currentFillRock},
                        {"Item", cost.requireItem, cost.requireLv, cost.requireItem > 0 ? 1 : 0,
                         &UserProfile::currentFillItem}};
    const std::optional<TilePoint> building = BuildingTile(target.ItemKey);
    // The magic tower stands on a sealed tile of its own, off the board's tiles: its rows fill by the
    // buttons.
    if (!building) way = Fill::Green;
    if (way == Fill::Drop) {
      for (const Row& row : rows) {
        for (auto item = ItemFor(row); item && profile().*row.fill < row.need; item = ItemFor(row)) {
          const int before = profile().*row.fill;
          Play(Format("drag {} {} {} {}", item->first, item->second, building->first, building->second));
          ASSERT_GT(profile().*row.fill, before) << row.name << " dropped on the building";
          ++drops;
          // The panel shows the row that fills, then closes to its badge again.
          ASSERT_TRUE(WaitUntil(
              [] {
                const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance();
                return panel && panel->clickStartButton->activeInHierarchy();
              },
              3));
        }
      }
    }

    // A drop may leave the badge at the screen's edge, where a player pans the board to it.
    if (!pilot->CanTap("Closed") && building) Play(Format("pan {} {}", building->first, building->second));
    Play("tap Closed");
    Play("wait 0.5");
    EXPECT_TRUE(pilot->Shows(TrimSpace(GameLanguageManager::GetText(target.ItemKey))));
    for (const Row& row : rows) {
      if (row.need <= 0) continue;
      const std::string at = Format("Rows/{}/Fill/", row.name);
      // Each press takes what the board holds up to the need; the next waits for its flight to land.
      while (way == Fill::Green && profile().*row.fill < row.need && pilot->CanTap(at + "Green")) {
        const int before = profile().*row.fill;
        Play("tap " + at + "Green");
        ASSERT_GT(profile().*row.fill, before) << row.name << " pulled off the board";
        ++pulls;
        Play("wait 1.1");
      }
      const int missing = row.need - profile().*row.fill;
      if (missing <= 0) continue;
      const int gems = profile().userGem;
      Play("tap " + at + "Purple");
      ASSERT_TRUE(WaitFor("Buy", 1)) << row.name;
      Play("tap Buy");
      ASSERT_TRUE(WaitFor("UpgradeButton", 1)) << "the popup closes";
      EXPECT_EQ(profile().*row.fill, row.need) << row.name << " bought";
      ++purchases;
      EXPECT_EQ(profile().userGem,
                gems - ItemValues::BuyItemNeedGem(ItemPair(row.itemKey, row.level), missing))
          << row.name;
    }
  }

  void Commit() {
    const int coins = profile().userCoin;
    const int cost = StaticBuildingData::GetUpgradeCost(Target())->requireCoin;
    Play("tap UpgradeButton");
    EXPECT_EQ(profile().userCoin, coins - cost);
  }

  // The tiles that the commit has just raised.
  static std::vector<int> Raised() {
    std::vector<int> raised;
    for (const Ref<IslandBlock>& tile : KYBuildingManager3::unlockedIslandThisTime)
      raised.push_back(tile->PositionKey);
    return raised;
  }
  static void ExpectRaised(int unlockedBefore, const std::vector<int>& raised) {
    EXPECT_EQ(profile().unlockedTiles, unlockedBefore + static_cast<int>(raised.size()))
        << "they are counted";
    for (const int at : raised) {
      const Ref<IslandBlock> tile = home_board::Tile(at);
      EXPECT_TRUE(tile && tile->isAvailable) << home_board::Name(at) << " is raised";
    }
  }

  int drops = 0, pulls = 0, purchases = 0;  // over the walk

  // Plays the current step to its end and checks what it left.
  void Upgrade(Fill way, Title title) {
    const int step = profile().upgradeBuildingStep;
    SCOPED_TRACE(Format("step {}", step));
    const BuildingTarget target = Target();
    const int levelBefore = UserProfile::GetBuildingLevel(target.ItemKey);
    ASSERT_NO_FATAL_FAILURE(ExpectPanel());
    ASSERT_NO_FATAL_FAILURE(FillRows(way));
    const int unlocked = profile().unlockedTiles;
    const int playerLevel = profile().userLevel;
    ASSERT_NO_FATAL_FAILURE(Commit());
    const std::vector<int> raised = Raised();

    if (title == Title::Next) {
      ASSERT_TRUE(WaitFor("NextButton", 4));
      Play("tap NextButton");
    }
    ASSERT_TRUE(WaitUntil([] { return !UpgradeCamera::instance; }, 8)) << "the ceremony ends";
    const int level = UserProfile::GetBuildingLevel(target.ItemKey);
    EXPECT_EQ(level, std::max(levelBefore, target.Level)) << "a step never lowers a level";
    if (target.ItemKey == ItemType::Barrack) {
      // The wheel unveils the card whose recipe the new level opens; a level reached before opens none.
      ASSERT_TRUE(WaitUntil(
          [this] { return pilot->CanTap("NewRecipeButton") || BarrackManager::instance->readyForExit; }, 6));
      const int card = level > levelBefore ? BarrackManager::CardOpenedAtLevel(level) : 0;
      EXPECT_EQ(BarrackManager::instance->newCard, card);
      if (card != 0) {
        EXPECT_TRUE(pilot->CanTap("NewRecipeButton"));
        Play("tap NewRecipeButton");
        ASSERT_TRUE(WaitUntil([] { return BarrackManager::instance->readyForExit; }, 2));
      }
      Play("tap BarrackExit");
      ASSERT_TRUE(WaitUntil([] { return !BarrackManager::instance; }, 2)) << "the wheel closes";
    }
    // The castle's new tiles rise one after another, each with its gift.
    pilot->Wait(1 + 0.15 * (profile().unlockedTiles - unlocked));
    // The stars of the upgrade may raise the player's level, which is celebrated with rewards.
    if (profile().userLevel > playerLevel) {
      ASSERT_TRUE(WaitFor("ExitButton", 2)) << "the new level shows";
      Play("tap ExitButton");
      ASSERT_TRUE(WaitUntil([this] { return !pilot->CanTap("ExitButton"); }, 1));
    }
    WaitForRest();

    EXPECT_EQ(profile().upgradeBuildingStep, step + 1);
    EXPECT_EQ(Saved().upgradeBuildingStep, step + 1);
    EXPECT_EQ(raised.empty(), target.ItemKey != ItemType::Castle) << "a castle raises tiles";
    ExpectRaised(unlocked, raised);
    EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
  }
};

// Where the tutorial hands over to the sequence: the ship at its berth, a barrack site on the tile that the
// welcome gift raises, coins and gems, and some of the wood and tools that the first steps ask for waiting
// on the ship.
constexpr const char* kFirstBarrack = R"({
  "introStep": 13, "normalBox": 20, "userCoin": 5000, "userGem": 2000, "unlockedTiles": 36,
  "itemStatusMap": {"801": {"itemId": 801, "level": 1}, "806": {"itemId": 806, "level": 1},
                    "808": {"itemId": 808, "level": 1}},
  "gridMap": {"10050998": 8011, "10000998": 8081, "10011001": 8040, "10000994": 8061},
  "templootMap": {"10036": 3, "10035": 4, "14022": 2, "14002": 1, "14032": 1, "14003": 1}})";

// Every step of the sequence from the first barrack to the last, with drops, fill buttons and gems, and a
// restart in the middle of a castle's ceremony.
TEST_F(UpgradeSequenceTest, EveryStepIsPlayedByTouchAndARestartInTheCeremonyKeepsItsUpgrade) {
  // Drops and fill buttons take turns, and so do the ways of leaving the ceremony's title.
  const auto next = [this] {
    const int step = profile().upgradeBuildingStep;
    Upgrade(step % 2 ? Fill::Drop : Fill::Green, step % 3 ? Title::Next : Title::Wait);
    if (profile().upgradeBuildingStep != step + 1) throw std::runtime_error(Format("step {} is stuck", step));
  };
  const auto nextShows = [this] {
    ASSERT_NO_FATAL_FAILURE(ExpectPanel()) << "after step " << profile().upgradeBuildingStep - 1;
  };

  Start({.profile = Json::Parse(kFirstBarrack)});
  Play("wait 2");
  next();  // the first barrack, whose wheel ends the tutorial's lessons
  nextShows();
  next();
  // The farm's first coins move the tutorial on to the castle.
  const auto farm = BuildingTile(ItemType::Farm);
  ASSERT_TRUE(farm);
  TapThroughStory();
  Play("wait 1");
  Play(Format("tap-tile {} {}", farm->first, farm->second));
  while (profile().upgradeBuildingStep <= 10) {
    nextShows();
    next();
  }
  ASSERT_EQ(profile().introStep, TutorFlags::IntroRockCave);

  // The rock cave's lesson and those up to the first boss show the next step from here once they exist. The
  // next leg starts past them, from the board that the first one left, with the boss beaten and fresh
  // supplies.
  Json past = pilot->Execute("profile").at("profile");
  past["introStep"] = 26;
  past["unlockedMap"] = Json::Parse(R"({"15001": 1})");
  past["userCoin"] = 40000;
  past["userGem"] = 10000;
  past["templootMap"] = Json::Parse(R"({"10038": 16, "10037": 4, "10058": 8, "10057": 4, "14023": 1,
    "14014": 2, "14004": 1, "14013": 1, "14034": 2, "14005": 1, "14015": 1, "14035": 1, "14006": 1})");
  pilot.reset();
  Start({.profile = past});
  Play("wait 2");
  while (profile().upgradeBuildingStep < 16) {
    nextShows();
    next();
  }

  // The castle's step to level 4, cut short once the new model stands and the title shows: the commit has
  // saved the upgrade and the tiles it raises, which the next start shows.
  ASSERT_NO_FATAL_FAILURE(ExpectPanel());
  ASSERT_NO_FATAL_FAILURE(FillRows(Fill::Green));
  const int unlocked = profile().unlockedTiles;
  const auto castle = BuildingTile(ItemType::Castle);
  ASSERT_TRUE(castle);
  const int castleAt = ItemKeys::ConvertVectorToPositionKey(castle->first, castle->second);
  ASSERT_NO_FATAL_FAILURE(Commit());
  ASSERT_TRUE(WaitUntil(
      [] { return Overlay_UpgradeSucceed::instance && Overlay_UpgradeSucceed::instance->IsShowing(); }, 3));
  ASSERT_TRUE(UpgradeCamera::instance) << "before the zoom-out";
  const std::vector<int> raised = Raised();
  ASSERT_FALSE(raised.empty());
  pilot.reset();  // the game is killed, with no chance to save
  Start();
  Play("wait 2");
  EXPECT_EQ(profile().upgradeBuildingStep, 17);
  EXPECT_EQ(UserProfile::GetBuildingLevel(ItemType::Castle), 4);
  EXPECT_EQ(profile().gridMap.Get(castleAt), 8014);
  EXPECT_EQ(home_board::Seen(*pilot).at(castleAt), 8014) << "the new model stands";
  ExpectRaised(unlocked, raised);
  EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());

  while (profile().upgradeBuildingStep <= 55) {
    nextShows();
    if (profile().upgradeBuildingStep == 50) {
      // The magic tower's last step names level 5, below the 7 it has: it is paid and passed, and the tower
      // keeps its level.
      ASSERT_EQ(UserProfile::GetBuildingLevel(ItemType::MagicTower), 7);
      next();
      EXPECT_EQ(UserProfile::GetBuildingLevel(ItemType::MagicTower), 7);
      continue;
    }
    next();
  }
  EXPECT_FALSE(StaticBuildingData::GetNextBuildingUpgradeTarget());
  EXPECT_FALSE(pilot->CanTap("Closed")) << "the sequence is finished";
  // The supplies last for part of the walk: each way of filling a row is played many times.
  EXPECT_GT(drops, 20);
  EXPECT_GT(pulls, 20);
  EXPECT_GT(purchases, 20);
}

// A castle's step that the tutorial waits for, its rows filled and its coins in the purse.
struct CastleLesson {
  const char* name;
  int introStep, upgradeStep, castleLevel, wood, rock;
  int next;  // the tutorial's step once the castle has risen
};
void PrintTo(const CastleLesson& lesson, std::ostream* out) { *out << lesson.name; }

class CastleLessonTest : public UpgradeSequenceTest, public testing::WithParamInterface<CastleLesson> {};

// The game is killed in the castle's ceremony, once the commit has saved the upgrade: the tutorial's step
// moves on in that same save, or the lesson that waits for the castle would wait for good.
TEST_P(CastleLessonTest, AGameKilledInTheCeremonyKeepsTheStepThatTheCastleMovedOnTo) {
  const CastleLesson& lesson = GetParam();
  Start({.profile = Json::Parse(Format(R"({{
    "introStep": {}, "upgradeBuildingStep": {}, "userCoin": 5000, "unlockedTiles": 71,
    "currentFillWood": {}, "currentFillRock": {}, "currentFillItem": 1,
    "itemStatusMap": {{"801": {{"itemId": 801, "level": {}}}, "802": {{"itemId": 802, "level": 3}},
                      "804": {{"itemId": 804, "level": 4}}, "806": {{"itemId": 806, "level": 3}},
                      "808": {{"itemId": 808, "level": 3}}}},
    "gridMap": {{"10050998": {}, "10000998": 8083, "10011001": 8044, "10000994": 8063, "9980998": 8023}}}})",
                                       lesson.introStep, lesson.upgradeStep, lesson.wood, lesson.rock,
                                       lesson.castleLevel, 8010 + lesson.castleLevel))});
  TapThroughStory();
  Play("pan 5 -2");
  ASSERT_NO_FATAL_FAILURE(ExpectPanel());
  Play("tap Closed");
  Play("wait 0.5");
  ASSERT_NO_FATAL_FAILURE(Commit());
  ASSERT_TRUE(WaitUntil(
      [] { return Overlay_UpgradeSucceed::instance && Overlay_UpgradeSucceed::instance->IsShowing(); }, 3));
  ASSERT_TRUE(UpgradeCamera::instance) << "before the zoom-out";
  pilot.reset();
  Start();
  EXPECT_EQ(UserProfile::GetBuildingLevel(ItemType::Castle), lesson.castleLevel + 1);
  EXPECT_EQ(profile().introStep, lesson.next);
}

INSTANTIATE_TEST_SUITE_P(EachCastle, CastleLessonTest,
                         testing::Values(CastleLesson{"ToLevel2", 16, 5, 1, 50, 0, 17},
                                         CastleLesson{"ToLevel4", 22, 16, 3, 160, 70, 23}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
