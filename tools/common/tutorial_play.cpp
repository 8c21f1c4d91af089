#include "common/tutorial_play.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "battle/deploy/deploy_bar.h"
#include "battle/prepare/ready_go.h"
#include "battle/prepare/ready_go_slot.h"
#include "battle/result/finish.h"
#include "battle/scene/battle_manager.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "board/items/merge_rules.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "buildings/panel/building_panel.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "data/tables/building_table.h"
#include "data/vocabulary/item_keys.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "engine/ui/inspection.h"
#include "hud/tutorial/dialog_story.h"
#include "services/clock/game_clock.h"
#include "services/formulas/formula_util.h"
#include "services/wallet/item_values.h"

using namespace engine;

namespace {

constexpr double kSettle = 1;          // after a touch, for what it starts to play out
constexpr double kWaitForClock = 600;  // the clock moved on when nothing can be done
constexpr int kIdleLimit = 40;         // such waits in a row before the player gives up
constexpr double kBattleLimit = 240;   // seconds of a battle before it is taken for stuck
constexpr int kWrongTouchEvery = 4;    // about one action in so many is followed by a wrong touch

// What closes what the game shows once it has been read: titles, rewards, wheels and results.
constexpr const char* kGoOnButtons[] = {"NextButton",  "Submit",     "OKButton",   "NewRecipeButton",
                                        "BarrackExit", "ExitButton", "HomeButton", "ClaimButton",
                                        "Draw",        "Confirm",    "CloseButton"};

struct Tile {
  int x = 0, z = 0, item = 0;
};

// Items of the same look merge when one is dropped on the other: not buildings, heroes, or the ship.
bool Merges(int item) {
  if (item <= 0 || item >= 70000) return false;
  return !ItemKeys::CheckIfBuilding(item / 10);
}

class Player {
 public:
  explicit Player(const TutorialPlayOptions& options) : options_(options), random_(options.seed) {
    nextRestart_ = NextRestart();
  }

  TutorialPlayResult Play() {
    Start();
    int idle = 0;
    while (Step() < options_.untilStep) {
      if (result_.actions >= options_.actionLimit) return Stop("too many actions");
      const int gems = SaveDataManager::GetProfile().userGem;
      const std::string done = Act();
      result_.gemsSpent += std::max(0, gems - SaveDataManager::GetProfile().userGem);
      if (done.empty()) {
        if (++idle > kIdleLimit) return Stop("nothing to do, however long the clock runs");
        Skip(kWaitForClock);
        producersSeen_ = raidedSinceWait_ = false;
        heroesRefused_.clear();
        continue;
      }
      idle = 0;
      ++result_.actions;
      Tell(Format("{:>4} step {:>2}: {}", result_.actions, Step(), done));
      if (options_.wrongTouches && random_.Range(0, kWrongTouchEvery) == 0) WrongTouch();
      if (options_.restartWithin > 0 && --nextRestart_ <= 0) Restart();
    }
    result_.step = Step();
    return result_;
  }

 private:
  static int Step() { return SaveDataManager::GetProfile().introStep; }

  int NextRestart() { return options_.restartWithin > 0 ? 1 + random_.Range(0, options_.restartWithin) : 0; }

  void Tell(const std::string& line) const {
    if (options_.log) options_.log(line);
  }

  TutorialPlayResult Stop(std::string why) {
    std::string seen;
    for (const Tile& tile : Board()) seen += Format(" {}", tile.item);
    Tell("the board:" + seen + Format(" / boxes {}", Boxes()));
    if (!options_.shotAtStop.empty()) pilot_->Execute("shot " + options_.shotAtStop.string());
    result_.step = Step();
    result_.stuck = std::move(why);
    return result_;
  }

  void Start() {
    pilot_.emplace(options_.run);
    pilot_->host().advertising().events.Add([this](AdEvent event) {
      if (event == AdEvent::VideoOpened) ++result_.videos;
    });
    pilot_->Boot();
    Wait(1);
  }

  void Restart() {
    Tell(Format("     step {:>2}: the game is killed and started again", Step()));
    // The world's clock goes on from where the killed game's stood, the time let run on included.
    options_.run.now = QN_TimeUtils::GetTimeNow();
    pilot_.reset();
    ++result_.restarts;
    nextRestart_ = NextRestart();
    Start();
  }

  void Wait(double seconds) {
    pilot_->Wait(seconds);
    result_.playedSeconds += seconds;
  }
  void Skip(double seconds) {
    pilot_->Execute(Format("skip {}", seconds));
    result_.skippedSeconds += seconds;
    Wait(kSettle);
  }

  // Controls are measured from the bottom left, touches from the top left.
  bool TapMiddle(const VisibleControl& control) {
    const Vec2 middle = control.rect.center();
    return Try(Format("tap-at {} {}", RoundToInt(middle.x), RoundToInt(options_.run.height - middle.y)));
  }

  // Taps the control that does this, as a player taps a button by its look rather than its name.
  bool TapOperation(std::string_view operation) {
    for (const VisibleControl& control : VisibleControls()) {
      if (control.operation != operation || control.covered) continue;
      return TapMiddle(control);
    }
    return false;
  }

  bool Try(std::string_view line) { return pilot_->Execute(line).at("ok").boolean(); }
  static std::string At(const Json& point) {
    return Format("{} {}", point.array()[0].integer(), point.array()[1].integer());
  }

  // One thing done, named; empty when nothing could be done.
  std::string Act() {
    if (world().sceneName() != "MainGame") return Battle();
    if (const Ref<GX_DialogStory> story = GX_DialogStory::instance; story && story->currentDialog) {
      pilot_->TapAt({options_.run.width / 2.0f, options_.run.height / 2.0f});
      Wait(0.5);
      return "a line of the story";
    }
    // The pre-battle screen fills the ship's slots by itself.
    // A raid is worth its troops only with every slot of the ship filled; the mine cave's lesson sails with
    // whoever is there.
    if (pilot_->CanTap("GoButton") && !ShipFull() && Step() != TutorFlags::IntroRockCave) {
      Try("tap CloseButton");
      Wait(kSettle);
      raidedSinceWait_ = true;
      return "not yet: the ship has empty slots";
    }
    if (pilot_->CanTap("GoButton") && Try("tap GoButton")) {
      Wait(kSettle * 3);
      if (world().sceneName() != "MainGame" || !pilot_->CanTap("GoButton")) {
        std::string party;
        for (const ItemPair& unit : KY_SpawnHeroManager::battleHeros)
          party += Format(" {}:{}", unit.itemId, unit.itemLv);
        return "off to battle with" + party;
      }
      // Nobody aboard to sail with: the clock must bring a hero back.
      Try("tap CloseButton");
      Wait(kSettle);
      raidedSinceWait_ = true;
      Tell(Format("     step {:>2}: the ship cannot sail", Step()));
      return {};
    }
    for (const char* button : kGoOnButtons) {
      if (!pilot_->CanTap(button) || !Try(Format("tap {}", button))) continue;
      Wait(kSettle * 2);
      return Format("tap {}", button);
    }
    if (std::string done = FollowHand(); !done.empty()) return done;
    if (std::string done = Panel(); !done.empty()) return done;
    return Gather();
  }

  std::string FollowHand() {
    const Json hand = pilot_->Hand();
    if (hand.isNull() || hand.at("at").isNull()) return {};
    const Json* from = hand.Find("from");
    const Json* to = hand.Find("to");
    std::string line = from && to && !from->isNull() && !to->isNull()
                           ? Format("swipe {} {}", At(*from), At(*to))
                           : Format("tap-at {}", At(hand.at("at")));
    if (!Try(line)) return {};
    Wait(kSettle);
    return "as the hand shows: " + line;
  }

  // The panel over the next building: its rows filled from the board, and the upgrade once all are met.
  std::string Panel() {
    if (pilot_->CanTap("UpgradeButton")) {
      // The mine cave's lesson lights the rock row and its button that tells where rock comes from.
      if (pilot_->CanTap("Info") && Try("tap Info")) {
        Wait(kSettle * 1.5);
        return "the rock row's info";
      }
      for (const char* row : {"Wood", "Rock", "Item"}) {
        const std::string green = Format("Rows/{}/Fill/Green", row);
        if (!pilot_->CanTap(green) || !Try("tap " + green)) continue;
        Wait(1.2);
        return Format("the {} row filled from the board", row);
      }
      const int step = SaveDataManager::GetProfile().upgradeBuildingStep;
      if (Short().empty() && !lowOnCoins_) {
        Try("tap UpgradeButton");
        Wait(kSettle * 2);
        if (SaveDataManager::GetProfile().upgradeBuildingStep > step) return "the upgrade";
        lowOnCoins_ = true;
      }
      std::string lacking = lowOnCoins_ ? " coins" : "";
      for (const int item : Short()) lacking += Format(" {}", item);
      Try("tap Close");
      Wait(kSettle);
      panelSeenShort_ = true;
      return "the panel closed, to gather:" + lacking;
    }
    if (!panelSeenShort_ && pilot_->CanTap("Closed") && Try("tap Closed")) {
      Wait(kSettle);
      return "the panel over the next building opened";
    }
    return {};
  }

  // What the panel's rows still lack, by item key: wood, rock or the tool.
  std::set<int> Short() const {
    std::set<int> lacking;
    const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance();
    const UserProfile& profile = SaveDataManager::GetProfile();
    const BuildingTarget* step = StaticBuildingData::upgradeTarget.Find(profile.upgradeBuildingStep);
    const BuildingUpgrade* cost = step ? StaticBuildingData::GetUpgradeCost(*step) : nullptr;
    if (!panel || !cost) return lacking;
    if (profile.currentFillWood < cost->requireWood) lacking.insert(ItemType::Wood);
    if (profile.currentFillRock < cost->requireRock) lacking.insert(ItemType::Rock);
    if (cost->requireItem > 0 && profile.currentFillItem < 1)
      lacking.insert(ItemKeys::GeneratePrefabKey(cost->requireItem, cost->requireLv));
    return lacking;
  }

  std::vector<Tile> Board() const {
    std::vector<Tile> tiles;
    const Json board = pilot_->Board();
    for (const Json& tile : board.array()) {
      tiles.push_back({static_cast<int>(tile.at("x").integer()), static_cast<int>(tile.at("z").integer()),
                       static_cast<int>(tile.at("item").integer())});
    }
    return tiles;
  }

  // Where nothing is shown: merges, boxes and production, and the panel again once something has changed.
  std::string Gather() {
    const std::vector<Tile> tiles = Board();
    int free = 0;
    for (const Tile& tile : tiles) free += tile.item == 0;
    if (const std::optional<std::pair<Tile, Tile>> pair = BestMerge(tiles)) {
      const auto& [from, onto] = *pair;
      const std::size_t before = std::ranges::count(tiles, 0, &Tile::item);
      if (Try(Format("drag {} {} {} {}", from.x, from.z, onto.x, onto.z))) {
        Wait(kSettle);
        if (static_cast<std::size_t>(std::ranges::count(Board(), 0, &Tile::item)) <= before)
          refused_.insert(Pair(from, onto));
        changed_ = true;
        return Format("merged {} onto {}", from.item, onto.item);
      }
      refused_.insert(Pair(from, onto));
    }
    if (std::string done = FeedHeroes(tiles); !done.empty()) return done;
    if (free > 0 && Boxes() > 0 && Try("tap DropBoxButton")) {
      Wait(kSettle);
      changed_ = true;
      return "a drop box";
    }
    // A raid brings back what boxes are slow to give, tools above all, and makes room on a full board.
    if (!raidedSinceWait_ && TapOperation("OnClickRaid")) {
      raidedSinceWait_ = true;
      Wait(kSettle * 2);
      return "the raid button";
    }
    // What produces is looked at once the clock has run on.
    if (!producersSeen_) {
      producersSeen_ = true;
      for (const Tile& tile : tiles) {
        if (tile.item / 10 != ItemType::Farm && tile.item / 10 != ItemType::Lumber) continue;
        if (!Try(Format("tap-tile {} {}", tile.x, tile.z))) continue;
        Wait(kSettle);
        changed_ = true;
        return Format("looked at the {}", tile.item / 10 == ItemType::Farm ? "farm" : "lumber mill");
      }
    }
    if (panelSeenShort_ && changed_) {
      panelSeenShort_ = changed_ = lowOnCoins_ = false;
      return "the panel again";
    }
    return {};
  }

  // Souls dropped on a hero fill the bar over it; a full bar's badge opens the upgrade, paid in coins.
  std::string FeedHeroes(const std::vector<Tile>& tiles) {
    const auto soul =
        std::ranges::find_if(tiles, [](const Tile& tile) { return tile.item / 10 == ItemType::Soul; });
    for (const Tile& hero : tiles) {
      if (!ItemKeys::CheckIfHero(hero.item) || heroesRefused_.contains(hero.item)) continue;
      const auto found = KYUpgradeHero2::heroUpgradePanels.find(static_cast<ItemType>(hero.item));
      const GameItemStatus* status = UserProfile::GetHeroStatus(hero.item);
      if (found == KYUpgradeHero2::heroUpgradePanels.end() || !found->second || !status) continue;
      const Ref<KYUpgradeHero2> panel = found->second;
      if (panel->CheckIfCanNeedFill()) {
        if (soul == tiles.end()) continue;
        if (!Try(Format("drag {} {} {} {}", soul->x, soul->z, hero.x, hero.z))) continue;
        Wait(kSettle);
        changed_ = true;
        return Format("a soul for the hero {}", hero.item);
      }
      const int level = status->level;
      if (SaveDataManager::GetProfile().userCoin < FormulaUtil::CalculateHeroCoin(level) ||
          !TapWithin(*panel, "Small")) {
        heroesRefused_.insert(hero.item);
        continue;
      }
      Wait(kSettle);
      TapWithin(*panel, "UpgradeButton");
      Wait(kSettle * 2);
      if (status->level > level) return Format("the hero {} upgraded", hero.item);
      heroesRefused_.insert(hero.item);
      TapWithin(*panel, "Small");
      return Format("the hero {} cannot be upgraded", hero.item);
    }
    return {};
  }

  // Taps the control of that name in the panel, where several panels show one of that name.
  bool TapWithin(const Component& panel, std::string_view name) {
    for (const VisibleControl& control : VisibleControls()) {
      if (control.name != name || control.covered || !control.object) continue;
      const Ref<Component> owner = control.object->GetComponentInParent<KYUpgradeHero2>();
      if (owner.get() != &panel) continue;
      return TapMiddle(control);
    }
    return false;
  }

  static Ref<DragBlock> ItemOn(const Tile& tile) {
    const Ref<DragBlockManager> board = DragBlockManager::instance;
    if (!board) return nullptr;
    const Ref<IslandBlock> island =
        board->islandGrid.Get(ItemKeys::ConvertVectorToPositionKey(tile.x, tile.z));
    return island ? island->dragItem : nullptr;
  }

  // Of the merges that the board would take (an item dragged over a partner lights it up), the one a player
  // would make first: wood and rock, then tools on the way to the level that the panel asks for, then
  // recipes and the rest. The tool that the panel asks for, once there, is kept.
  std::optional<std::pair<Tile, Tile>> BestMerge(const std::vector<Tile>& tiles) const {
    const UserProfile& profile = SaveDataManager::GetProfile();
    const BuildingTarget* step = StaticBuildingData::upgradeTarget.Find(profile.upgradeBuildingStep);
    const BuildingUpgrade* cost = step ? StaticBuildingData::GetUpgradeCost(*step) : nullptr;
    const auto rank = [&](const Tile& from, const Tile& onto) {
      const int kind = from.item / 10, level = from.item % 10;
      if (from.item == onto.item && ItemKeys::CheckIfResource(kind)) return 0;
      if (cost && kind == cost->requireItem) return level < cost->requireLv ? 1 : -1;
      if (ItemKeys::CheckIfUpgradeItem(kind)) return 3;
      return 2;
    };
    std::optional<std::pair<Tile, Tile>> best;
    int bestRank = 99;
    for (const Tile& from : tiles) {
      if (!Merges(from.item)) continue;
      const Ref<DragBlock> moving = ItemOn(from);
      if (!moving) continue;
      for (const Tile& onto : tiles) {
        if (&onto == &from || !Merges(onto.item) || refused_.contains(Pair(from, onto))) continue;
        const int order = rank(from, onto);
        if (order < 0 || order >= bestRank) continue;
        const Ref<DragBlock> partner = ItemOn(onto);
        if (!partner || !MergeRuleEngine::CheckIfMergeOK(*moving, *partner)) continue;
        best = std::pair(from, onto);
        bestRank = order;
      }
    }
    return best;
  }

  // The boxes in stock, as the drop-box button shows them.
  static int Boxes() {
    for (const VisibleLabel& label : VisibleLabels()) {
      int stock = 0, most = 0;
      if (label.name == "Stock" && std::sscanf(label.text.c_str(), "%d/%d", &stock, &most) == 2) return stock;
    }
    return 0;
  }

  static bool ShipFull() {
    const Ref<KY_ReadyGoBattleManager> ship = KY_ReadyGoBattleManager::_instance;
    if (!ship) return false;
    int troops = 0, heroes = 0;
    for (const Ref<KY_ReadyGoSlot>& slot : ship->allSlot) troops += slot && slot->myDB;
    for (const Ref<KY_ReadyGoSlot>& slot : ship->allSlotHero) heroes += slot && slot->myDB;
    return troops >= ship->unlockedSlot && heroes > 0;
  }

  // Lands the units, the tutorial's where its lesson lights a point, and waits for the end.
  std::string Battle() {
    if (pilot_->CanTap("HomeButton")) {
      const bool won = KY_Finish::_instance && KY_Finish::_instance->isWinThisTime;
      result_.raidsWon += won;
      const std::string map = world().sceneName();
      battleSeconds_ = 0;
      Wait(kSettle);
      Try("tap HomeButton");
      Wait(kSettle * 3);
      ++result_.raids;
      int wood = 0, coins = SaveDataManager::GetProfile().userCoin;
      for (const Tile& tile : Board()) {
        if (tile.item / 10 == ItemType::Wood)
          wood += ItemValues::CalItemValueByTypeAndLv(ItemType::Wood, tile.item % 10);
      }
      return Format("home from {} ({}): wood {} on the board, coins {}", map, won ? "won" : "lost", wood,
                    coins);
    }
    if (battleSeconds_ > kBattleLimit) return {};
    // A player soon finds the double speed.
    if (KY_BattleManager::instance && !KY_BattleManager::instance->isSpeedUp &&
        pilot_->CanTap("SpeedButton") && Try("tap SpeedButton")) {
      return "double speed";
    }
    std::string card;
    for (int slot = 0; slot < 12 && card.empty(); ++slot) {
      if (pilot_->CanTap(Format("Card{}", slot))) card = Format("Card{}", slot);
    }
    // A card picked shows the landing points; the tutorial's lesson lights them one by one.
    if (!card.empty()) {
      Try("tap " + card);
      Wait(0.1);
    }
    if (const std::vector<std::string> points = LandingPoints(); !points.empty()) {
      const std::string& point = points[landings_++ % points.size()];
      Try("tap-at " + point);
      Wait(0.5);
      battleSeconds_ += 0.6;
      return "landed at " + point;
    }
    Wait(1);
    battleSeconds_ += 1;
    return "the battle goes on";
  }

  std::vector<std::string> LandingPoints() {
    std::vector<std::string> points;
    const Json field = pilot_->Execute("field");
    if (!field.at("ok").boolean()) return points;
    for (const Json& point : field.at("landing").array()) {
      if (!point.at("at").isNull()) points.push_back(At(point.at("at")));
    }
    return points;
  }

  // A video that a wrong touch happens to start is not the player's doing (nor are gems it spends, which
  // the count of each action leaves out).
  void WrongTouch() {
    ++result_.wrongTouches;
    const int videos = result_.videos;
    const std::vector<Tile> tiles = Board();
    if (tiles.empty()) return;
    const Tile& a = tiles[random_.Range(0, static_cast<int>(tiles.size()))];
    const Tile& b = tiles[random_.Range(0, static_cast<int>(tiles.size()))];
    const int way = random_.Range(0, 3);
    const std::string line = way == 0   ? Format("tap-tile {} {}", a.x, a.z)
                             : way == 1 ? Format("drag {} {} {} {}", a.x, a.z, b.x, b.z)
                                        : Format("tap-at {} {}", random_.Range(0, options_.run.width),
                                                 random_.Range(0, options_.run.height));
    Try(line);
    Wait(kSettle);
    result_.videos = videos;
    Tell(Format("     step {:>2}: a wrong touch: {}", Step(), line));
  }

  TutorialPlayOptions options_;
  Random random_;
  std::optional<Pilot> pilot_;
  TutorialPlayResult result_;
  int nextRestart_ = 0;
  bool panelSeenShort_ = false;
  bool lowOnCoins_ = false;
  bool changed_ = false;  // since the panel was last closed short
  bool producersSeen_ = false;
  bool raidedSinceWait_ = false;
  double battleSeconds_ = 0;
  int landings_ = 0;
  // Merges tried that the board did not take, by the tiles and their items.
  static std::array<int, 6> Pair(const Tile& from, const Tile& onto) {
    return {from.x, from.z, from.item, onto.x, onto.z, onto.item};
  }
  std::set<std::array<int, 6>> refused_;
  std::set<int> heroesRefused_;  // until the clock has run on
};

}  // namespace

TutorialPlayResult PlayTutorial(const TutorialPlayOptions& options) { return Player(options).Play(); }
