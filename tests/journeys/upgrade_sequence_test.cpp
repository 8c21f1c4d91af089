#include "buildings/barrack/barrack_wheel.h"
#include "buildings/panel/building_panel.h"
#include "buildings/upgrade/upgrade_camera.h"
#include "data/product_settings.h"
#include "data/profile/tutor_flags.h"
#include "data/tables/building_table.h"
#include "engine/text/unicode.h"
#include "journeys/home_board.h"
#include "services/texts/game_language_manager.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using testing::IsEmpty;

// How a step's rows are filled from the board: items dragged onto the building, or pulled by the green fill
// buttons. What the board lacks is then bought with gems through the purple ones.
enum class Fill { Drop, Green };

// How the ceremony's title is left: by its Next button, or by its own close.
enum class Title { Next, Wait };

struct Row {
  const char* name;  // in the panel's card
  int itemKey;       // what fills it
  int level;         // of a tool; 0 for any
  int need;
  int UserProfile::* fill;
};

class UpgradeSequenceTest : public JourneyTest {
 protected:
  void Play(std::string_view line) {
    // A touch that fails leaves nothing to check after it.
    const Json answer = pilot->Execute(line);
    if (!answer.at("ok").boolean()) pilot->Execute("shot /tmp/jseq/fail.png");
    if (!answer.at("ok").boolean()) std::cerr << pilot->Execute("ui").Dump() << "\n";
    if (!answer.at("ok").boolean()) throw std::runtime_error(Format("{}: {}", line, answer.Dump()));
  }
  // Runs frames until the control can be touched, for at most `seconds`.
  bool WaitFor(std::string_view name, double seconds) {
    for (double waited = 0; !pilot->CanTap(name); waited += 0.1) {
      if (waited >= seconds) { pilot->Execute(Format("shot /tmp/jseq/timeout_{}.png", ReplaceAll(std::string(name), "/", "_"))); std::cerr << pilot->Execute("ui").Dump() << "\n"; return false; }
      pilot->Wait(0.1);
    }
    return true;
  }
  // The panel at rest, after it has shown a drop's row.
  bool WaitForPanel() {
    for (double waited = 0; waited < 3; waited += 0.1) {
      const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance();
      if (panel && panel->clickStartButton && panel->clickStartButton->activeInHierarchy()) return true;
      pilot->Wait(0.1);
    }
    return false;
  }
  // Until no item flies onto the board, as rewards and what a fill leaves over do.
  void WaitForRest() {
    const auto flying = [] {
      for (const auto& [key, levels] : DragBlockManager::dragItemMap) {
        for (const auto& [level, items] : levels) {
          if (std::ranges::any_of(items, [](const Ref<DragBlock>& item) { return item->lockedAutoMerge; }))
            return true;
        }
      }
      return false;
    };
    for (double waited = 0; flying() && waited < 5; waited += 0.1) pilot->Wait(0.1);
  }
  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static UserProfile Saved() {
    const std::optional<UserProfile> saved =
        SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
    if (!saved) throw std::runtime_error("nothing is saved");
    return *saved;
  }

  // The tile of the first item seen whose template key passes `wanted`, or none.
  std::optional<std::pair<int, int>> TileOf(const std::function<bool(int)>& wanted) const {
    const Json board = pilot->Board();
    for (const Json& tile : board.array()) {
      if (wanted(static_cast<int>(tile.at("item").integer())))
        return std::pair(static_cast<int>(tile.at("x").integer()), static_cast<int>(tile.at("z").integer()));
    }
    return std::nullopt;
  }
  std::optional<std::pair<int, int>> BuildingTile(int itemKey) const {
    return TileOf([itemKey](int key) { return key / 10 == itemKey; });
  }
  // The board's item that fills the row: the best of the wood or rock, or the tool itself.
  std::optional<std::pair<int, int>> ItemFor(const Row& row) const {
    if (row.level > 0) {
      const int key = ItemKeys::GeneratePrefabKey(row.itemKey, row.level);
      return TileOf([key](int seen) { return seen == key; });
    }
    for (int level = 8; level >= 1; --level) {
      const int key = ItemKeys::GeneratePrefabKey(row.itemKey, level);
      if (auto found = TileOf([key](int seen) { return seen == key; })) return found;
    }
    return std::nullopt;
  }

  // Plays the current step of the sequence to its end and checks what it left.
  void Upgrade(Fill way, Title title) {
    const int step = profile().upgradeBuildingStep;
    SCOPED_TRACE(Format("step {}", step));
    const BuildingTarget target = *StaticBuildingData::upgradeTarget.Find(step);
    const BuildingUpgrade cost = *StaticBuildingData::GetUpgradeCost(target);
    const int levelBefore = UserProfile::GetBuildingLevel(target.ItemKey);
    if (!WaitFor("Closed", 2)) { pilot->Execute("shot /tmp/jseq/noclosed.png"); std::cerr << pilot->Execute("ui").Dump() << "\n"; }
    ASSERT_TRUE(WaitFor("Closed", 2)) << "the step's panel shows";
    const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance();
    ASSERT_TRUE(panel && panel->myDragBlock);
    ASSERT_EQ(panel->myDragBlock->ItemKey(), target.ItemKey) << "over the step's building";

    const Row rows[] = {{"Wood", ItemType::Wood, 0, cost.requireWood, &UserProfile::currentFillWood},
                        {"Rock", ItemType::Rock, 0, cost.requireRock, &UserProfile::currentFillRock},
                        {"Item", cost.requireItem, cost.requireLv, cost.requireItem > 0 ? 1 : 0,
                         &UserProfile::currentFillItem}};
    // The magic tower stands on a sealed tile of its own, off the board's tiles: its rows fill by the buttons.
    if (target.ItemKey == ItemType::MagicTower) way = Fill::Green;
    if (way == Fill::Drop) {
      const auto building = BuildingTile(target.ItemKey);
      ASSERT_TRUE(building);
      for (const Row& row : rows) {
        for (auto item = ItemFor(row); item && profile().*row.fill < row.need; item = ItemFor(row)) {
          const int before = profile().*row.fill;
          Play(Format("drag {} {} {} {}", item->first, item->second, building->first, building->second));
          // The panel shows the row filling, then closes to its badge again.
          ASSERT_TRUE(WaitForPanel());
          ASSERT_GT(profile().*row.fill, before) << row.name << " dropped on the building";
        }
      }
    }

    // A drop may leave the badge at the screen's edge, where a player would pan the board to it.
    if (!pilot->CanTap("Closed")) {
      const auto building = BuildingTile(target.ItemKey);
      ASSERT_TRUE(building);
      Play(Format("pan {} {}", building->first, building->second));
    }
    Play("tap Closed");
    Play("wait 0.5");
    EXPECT_TRUE(pilot->Shows(TrimSpace(GameLanguageManager::GetText(target.ItemKey))));
    for (const Row& row : rows) {
      if (row.need <= 0) continue;
      const std::string at = Format("Rows/{}/Fill/", row.name);
      // Each press takes what the board holds, up to the need; the next waits for its flight to land.
      while (way == Fill::Green && profile().*row.fill < row.need && pilot->CanTap(at + "Green")) {
        const int before = profile().*row.fill;
        Play("tap " + at + "Green");
        ASSERT_GT(profile().*row.fill, before) << row.name << " pulled off the board";
        Play("wait 1.1");
      }
      std::cerr << "ROW " << row.name << " fill " << profile().*row.fill << "/" << row.need << " green " << pilot->CanTap(at + "Green") << "\n";
      if (profile().*row.fill >= row.need) continue;
      const int gems = profile().userGem;
      Play("tap " + at + "Purple");
      ASSERT_TRUE(WaitFor("Buy", 1)) << row.name;
      Play("tap Buy");
      ASSERT_TRUE(WaitFor("UpgradeButton", 1)) << "the popup closes";
      EXPECT_EQ(profile().*row.fill, row.need) << row.name << " bought";
      EXPECT_LT(profile().userGem, gems) << row.name << " paid with gems";
    }

    const int coins = profile().userCoin;
    const int unlocked = profile().unlockedTiles;
    const int playerLevel = profile().userLevel;
    const std::size_t tiles = pilot->Board().array().size();
    Play("tap UpgradeButton");
    EXPECT_EQ(profile().userCoin, coins - cost.requireCoin);
    if (title == Title::Next) {
      ASSERT_TRUE(WaitFor("NextButton", 4));
      Play("tap NextButton");
    }
    for (double waited = 0; UpgradeCamera::instance; waited += 0.1) {
      ASSERT_LT(waited, 8) << "the ceremony ends";
      pilot->Wait(0.1);
    }
    if (target.ItemKey == ItemType::Barrack) {
      const bool unveiled = WaitFor("NewRecipeButton", 6);
      std::cerr << "STEP " << step << " barrack " << levelBefore << "->" << UserProfile::GetBuildingLevel(target.ItemKey) << " unveiled " << unveiled << " card " << (BarrackManager::instance ? BarrackManager::instance->newCard : -1) << "\n";
      if (unveiled) Play("tap NewRecipeButton");
      Play("wait 1.1");
      ASSERT_TRUE(WaitFor("BarrackExit", 2));
      Play("tap BarrackExit");
      for (double waited = 0; BarrackManager::instance; waited += 0.1) {
        ASSERT_LT(waited, 2) << "the wheel closes";
        pilot->Wait(0.1);
      }
    }
    // The castle's new tiles rise one after another, each with its gift.
    pilot->Wait(1 + 0.15 * (profile().unlockedTiles - unlocked));
    // The stars of the upgrade may raise the player's level, which is celebrated.
    if (profile().userLevel > playerLevel) {
      ASSERT_TRUE(WaitFor("ExitButton", 2)) << "the new level shows";
      Play("tap ExitButton");
      for (double waited = 0; pilot->CanTap("ExitButton"); waited += 0.1) {
        ASSERT_LT(waited, 1) << "the level's popup closes";
        pilot->Wait(0.1);
      }
      Play("wait 2");  // its rewards fly onto the board
    }

    EXPECT_EQ(profile().upgradeBuildingStep, step + 1);
    EXPECT_EQ(Saved().upgradeBuildingStep, step + 1);
    EXPECT_EQ(UserProfile::GetBuildingLevel(target.ItemKey), std::max(levelBefore, target.Level));
    if (target.ItemKey == ItemType::Castle) {
      EXPECT_GT(pilot->Board().array().size(), tiles) << "the castle raises tiles";
    }
    WaitForRest();
    EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
  }
};

// Where the tutorial hands over to the sequence: the ship at its berth, a barrack site on the tile that the
// welcome gift raises,
// coins and gems, and some of the wood and tools that the first steps ask for waiting on the ship.
constexpr const char* kFirstBarrack = R"({
  "introStep": 13, "normalBox": 20, "userCoin": 5000, "userGem": 2000, "unlockedTiles": 36,
  "itemStatusMap": {"801": {"itemId": 801, "level": 1}, "806": {"itemId": 806, "level": 1},
                    "808": {"itemId": 808, "level": 1}},
  "gridMap": {"10050998": 8011, "10000998": 8081, "10011001": 8040, "10000994": 8061},
  "templootMap": {"10036": 3, "10035": 4, "14022": 2, "14002": 1, "14032": 1, "14003": 1}})";

TEST_F(UpgradeSequenceTest, EveryStepOfTheSequenceIsPlayedByTouch) {
  // Drops and fill buttons take turns, and so do the ways of leaving the ceremony's title.
  const auto next = [this] {
    const int step = profile().upgradeBuildingStep;
    Upgrade(step % 2 ? Fill::Drop : Fill::Green, step % 3 ? Title::Next : Title::Wait);
    if (profile().upgradeBuildingStep != step + 1) throw std::runtime_error(Format("step {} is stuck", step));
  };

  Start({.profile = Json::Parse(kFirstBarrack)});
  Play("wait 2");
  next();  // the first barrack, whose wheel ends the tutorial's lessons
  next();
  // The farm's first coins move the tutorial on to the castle.
  const auto farm = BuildingTile(ItemType::Farm);
  ASSERT_TRUE(farm);
  Play(Format("tap-tile {} {}", farm->first, farm->second));
  while (profile().upgradeBuildingStep <= 10) next();
  ASSERT_EQ(profile().introStep, TutorFlags::IntroRockCave);

  // The rock cave's lesson and those up to the first boss would show the next step from here. The next leg
  // starts past them, from the board that the first one left, with the boss beaten and fresh supplies.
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
  while (profile().upgradeBuildingStep <= 55) next();
}

}  // namespace
