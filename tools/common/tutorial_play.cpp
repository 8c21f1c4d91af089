#include "common/tutorial_play.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "battle/deploy/deploy_bar.h"
#include "battle/field/field_pieces.h"
#include "battle/prepare/ready_go.h"
#include "battle/prepare/ready_go_slot.h"
#include "battle/result/finish.h"
#include "battle/scene/battle_manager.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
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
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/inspection.h"
#include "engine/ui/pointer.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/dialog_story.h"
#include "meta/adviser/adviser.h"
#include "meta/daily/daily_reward.h"
#include "meta/pass/battle_pass.h"
#include "meta/shop/master_shop.h"
#include "services/clock/game_clock.h"
#include "services/formulas/formula_util.h"
#include "services/wallet/item_values.h"

using namespace engine;

namespace {

constexpr double kSettle = 1;  // after a touch, for what it starts to play out
// When nothing can be done the clock moves on, twice as far each time that still nothing can, up to the
// longest wait; the player gives up once it has waited so long for nothing.
constexpr double kWaitForClock = 600;
constexpr double kLongestWait = 3 * 3600;
constexpr double kGiveUpAfter = 14 * 24 * 3600;
constexpr Ticks kRetryAfterLoss = 24 * kTicksPerHour;  // when the party is no stronger
constexpr double kBattleLimit = 240;                   // seconds of a battle before it is taken for stuck
constexpr double kBattleLook = 3;  // seconds between looks at a battle with nothing left to land
constexpr double kBoxLands = 0.4;  // after a tap on the drop-box button, for the box to land and burst
constexpr int kDropsInARow = 8;
constexpr double kMergeSettles = 0.5;  // after a drag, for the merged item to stand in place
constexpr int kWrongTouchEvery = 4;    // about one action in so many is followed by a wrong touch
constexpr int kToolPrice = 100;        // in coins, in the shop
constexpr int kSpareCoins = 150;       // left over the next upgrade's when tools are bought ahead
constexpr int kRoomWanted = 8;         // free tiles that a full board is cleared to
constexpr int kMaterialsKept = 3;      // of each recipe material, villager or top troop, when room is made
constexpr int kTopCoinPack = 3;
constexpr int kStepsProvidedFor = 3;  // of the sequence, whose wood and rock are kept when room is made
constexpr int kTopTroop = 3;
constexpr int kChestStep = 22;  // the story says to tap the chest that merges have reached
constexpr int kChestTries = 20;
constexpr int kBossStep = 23;
constexpr int kBoss = 15001;
constexpr int kMostPicks = 8;    // changes to the ship's party on one screen
constexpr int kPassSwipes = 12;  // on the season pass's list, looking for a tier to take

// What closes what the game shows once it has been read: titles, rewards, wheels and results.
constexpr const char* kGoOnButtons[] = {"NextButton",  "Submit",     "OKButton",      "NewRecipeButton",
                                        "BarrackExit", "ExitButton", "HomeButton",    "ClaimButton",
                                        "Draw",        "Confirm",    "CollectButton", "CloseButton"};

struct Tile {
  int x = 0, z = 0, item = 0;
};

// Items of the same look merge when one is dropped on the other: not buildings, heroes, or the ship.
bool Merges(int item) {
  if (item <= 0 || item >= 70000) return false;
  return !ItemKeys::CheckIfBuilding(item / 10);
}

struct Turned {
  bool day = false;     // the daily reset ran
  bool season = false;  // a new season of the pass began
};

// The start unloads what waited on the ship onto free tiles: such an item, come ashore, is taken off both
// sides, the ship's count before and the tile after.
void Unloaded(Json& before, Json& after) {
  using enum Json::Kind;
  const Json* shipAfter = after.Find("templootMap");
  const Json* boardBefore = before.Find("gridMap");
  if (!shipAfter || !boardBefore || !before.Find("templootMap") || !after.Find("gridMap")) return;
  Json& ship = before["templootMap"];
  Json& board = after["gridMap"];
  if (ship.kind() != Object || board.kind() != Object) return;
  Json::Object kept;
  for (const auto& [tile, item] : board.object()) {
    const std::string key = item.kind() == Integer ? Format("{}", item.integer()) : std::string();
    const Json* waiting = key.empty() ? nullptr : ship.Find(key);
    if (boardBefore->Find(tile) || !waiting || waiting->kind() != Integer || waiting->integer() <= 0) {
      kept.emplace_back(tile, item);
      continue;
    }
    ship[key] = Json(waiting->integer() - 1);
  }
  board.object() = std::move(kept);
  // An entry of the ship unloaded whole is gone after.
  Json::Object left;
  for (const auto& [key, count] : ship.object()) {
    if (count.kind() != Integer || count.integer() != 0 || shipAfter->Find(key))
      left.emplace_back(key, count);
  }
  ship.object() = std::move(left);
}

// What the clock changes by itself, so that a restart may find it otherwise: boxes refilled and their
// refill clock, and the marks of the daily and weekly resets. A day that has turned also renews the shop's
// offers, its counters of the day's videos and the free draws; a season of the pass that has run out begins
// again from its first tier, its claims cleared.
bool TimeMayChange(const std::string& member, Turned turned) {
  const auto mark = [](KY_CountItem item) { return Format("userCountDown/{}", static_cast<int>(item)); };
  static const std::set<std::string> kByTime = {
      "normalBox", "lastFillBoxTime", mark(KY_CountItem::LastLoginDay), mark(KY_CountItem::LastWeekOpen)};
  static const std::set<std::string> kByDay = {"canAdsDraw", "canFreeSuperDraw"};
  static const std::set<std::string> kBySeason = {"battlePassTier", "battlePassProgress",
                                                  mark(KY_CountItem::Campaign_StartDay)};
  if (kByTime.contains(member) || (turned.day && kByDay.contains(member)) ||
      (turned.season && kBySeason.contains(member)))
    return true;
  // The shop's offers and its counters of the day's videos; the season pass's claims.
  int counter = 0;
  if (std::sscanf(member.c_str(), "userIntMap/%d", &counter) != 1) return false;
  return (turned.day && counter >= UserIntMapId::Shop_TroopId_1 &&
          counter <= UserIntMapId::Shop_DailyGemAdsBuy) ||
         (turned.day && counter >= UserIntMapId::Shop_Wood_Buy && counter <= UserIntMapId::Shop_Scroll_Pay) ||
         (turned.season && counter >= UserIntMapId::BattlePass_Norm_Reward &&
          counter <= UserIntMapId::BattlePass_Gold_Reward4);
}

// Notes each member that differs and that time does not account for, maps key by key.
void Compare(const Json& before, const Json& after, const std::string& within, Turned turned,
             std::vector<std::string>& changes) {
  const auto note = [&](const std::string& name, const Json* was, const Json* now) {
    changes.push_back(Format("{}: {} before the quit, {} after", name, was ? was->Dump() : "nothing",
                             now ? now->Dump() : "nothing"));
  };
  for (const auto& [name, was] : before.object()) {
    const Json* now = after.Find(name);
    if (now && *now == was) continue;
    const std::string path = within.empty() ? name : within + "/" + name;
    if (TimeMayChange(path, turned)) continue;
    if (now && was.kind() == Json::Kind::Object && now->kind() == Json::Kind::Object) {
      Compare(was, *now, path, turned, changes);
      continue;
    }
    note(path, &was, now);
  }
  for (const auto& [name, now] : after.object()) {
    const std::string path = within.empty() ? name : within + "/" + name;
    if (!before.Find(name) && !TimeMayChange(path, turned)) note(path, nullptr, &now);
  }
}

}  // namespace

std::vector<std::string> ProfileChanges(const Json& before, const Json& after) {
  // A day that has turned since the last daily reset is reset at the start, and a season of the pass that
  // has run out begins again.
  const auto mark = [](const Json& profile, KY_CountItem item) {
    const Json* marks = profile.Find("userCountDown");
    const Json* value = marks ? marks->Find(Format("{}", static_cast<int>(item))) : nullptr;
    return value ? *value : Json();
  };
  const Turned turned{
      .day = mark(before, KY_CountItem::LastLoginDay) != mark(after, KY_CountItem::LastLoginDay),
      .season =
          mark(before, KY_CountItem::Campaign_StartDay) != mark(after, KY_CountItem::Campaign_StartDay)};
  Json was = before, now = after;
  Unloaded(was, now);
  std::vector<std::string> changes;
  Compare(was, now, "", turned, changes);
  return changes;
}

namespace {

class Player {
 public:
  explicit Player(const TutorialPlayOptions& options) : options_(options), random_(options.seed) {
    nextRestart_ = NextRestart();
  }

  TutorialPlayResult Play() {
    Start();
    MarkCastleLevel();
    double wait = kWaitForClock, waited = 0;
    while (!Reached()) {
      if (result_.actions >= options_.actionLimit) return Stop("too many actions");
      const int gems = SaveDataManager::GetProfile().userGem;
      const int step = Step();
      routine_ = watching_ = false;
      const std::string done = Act();
      result_.gemsSpent += std::max(0, gems - SaveDataManager::GetProfile().userGem);
      if (done.empty()) {
        if (waited > kGiveUpAfter) return Stop("nothing to do, however long the clock runs");
        // Not past the shop's new offers, when something is to be bought there; straight to them when nothing
        // else is awaited.
        double seconds = wait;
        if (offersRenewAt_ && (ToolToBuy() != 0 || WantsTroops())) {
          const double untilOffers = static_cast<double>(*offersRenewAt_ - QN_TimeUtils::GetTimeNow()) /
                                     static_cast<double>(kTicksPerSecond);
          // Boxes bring tools too, and stop coming once the stock is full: the player is back by then.
          if (untilOffers > 0)
            seconds = OnlyToolLacks() ? std::min(untilOffers, std::max(kWaitForClock, UntilBoxesFull()))
                                      : std::min(seconds, untilOffers);
        }
        Skip(seconds);
        waited += seconds;
        wait = std::min(wait * 2, kLongestWait);
        producersSeen_ = raidedSinceWait_ = false;
        heroesRefused_.clear();
        continue;
      }
      // Watching a battle is no action: nothing is touched, and a game is not killed in the middle of it.
      if (watching_) {
        Tell(Format("     step {:>2}: {}", Step(), done));
        continue;
      }
      // Only what gets on, not looking about nor gathering, brings the player back sooner: boxes, merges and
      // filled rows come of themselves once the clock has run on.
      if (!routine_ || Step() != step) {
        wait = kWaitForClock;
        waited = 0;
      }
      ++result_.actions;
      Tell(Format("{:>4} step {:>2}: {}", result_.actions, Step(), done));
      MarkCastleLevel();
      if (options_.wrongTouches && random_.Range(0, kWrongTouchEvery) == 0) WrongTouch();
      if (options_.restartWithin > 0 && --nextRestart_ <= 0) Restart();
      // A player quits at home, not in the middle of a raid.
      if (options_.quitEvery > 0 && result_.actions >= nextQuit_ && world().sceneName() == "MainGame") {
        QuitAndCheck();
        nextQuit_ = result_.actions + options_.quitEvery;
      }
    }
    return Finish();
  }

 private:
  static int Step() { return SaveDataManager::GetProfile().introStep; }
  static int UpgradeStep() { return SaveDataManager::GetProfile().upgradeBuildingStep; }
  static int CastleLevel() { return UserProfile::GetBuildingLevel(ItemType::Castle); }

  bool Reached() const {
    return Step() >= options_.untilStep &&
           (options_.untilUpgrade <= 0 || UpgradeStep() >= options_.untilUpgrade);
  }

  TutorialPlayResult Finish() {
    MarkCastleLevel();
    result_.step = Step();
    result_.upgradeStep = UpgradeStep();
    // The marks hold the totals as each level was reached: what a level took is the difference to the next.
    std::vector<CastleLevelPlay> levels;
    for (std::size_t i = 0; i < marks_.size(); ++i) {
      const Mark& from = marks_[i];
      const Mark& to = i + 1 < marks_.size() ? marks_[i + 1] : Mark{.totals = result_};
      CastleLevelPlay level{.level = from.level,
                            .playerLevel = from.playerLevel,
                            .shipLevel = from.shipLevel,
                            .actions = to.totals.actions - from.totals.actions,
                            .raids = to.totals.raids - from.totals.raids,
                            .raidsWon = to.totals.raidsWon - from.totals.raidsWon,
                            .playedSeconds = to.totals.playedSeconds - from.totals.playedSeconds,
                            .skippedSeconds = to.totals.skippedSeconds - from.totals.skippedSeconds,
                            .videos = to.totals.videos - from.totals.videos};
      for (const auto& [key, count] : from.boughtWithCoins) level.boughtWithCoins[key] = count;
      for (const auto& [key, count] : from.boughtWithGems) level.boughtWithGems[key] = count;
      levels.push_back(std::move(level));
    }
    result_.castleLevels = std::move(levels);
    return result_;
  }

  // A new record begins each time the castle has reached a level.
  void MarkCastleLevel() {
    if (!marks_.empty() && marks_.back().level == CastleLevel()) return;
    marks_.push_back({.level = CastleLevel(),
                      .playerLevel = SaveDataManager::GetProfile().userLevel,
                      .shipLevel = UserProfile::GetBuildingLevel(ItemType::Ship),
                      .totals = result_});
  }
  void Bought(int goods, bool withGems) {
    if (marks_.empty()) MarkCastleLevel();
    ++(withGems ? marks_.back().boughtWithGems : marks_.back().boughtWithCoins)[goods];
    ++(withGems ? result_.boughtWithGems : result_.bought);
  }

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

  // Quits as a player does, starts again on the same home, and compares the saved profile before the quit
  // with the one after the restart.
  void QuitAndCheck() {
    const Json before = pilot_->Execute("profile").at("profile");
    pilot_->Execute("quit");
    ++result_.quits;
    Tell(Format("     step {:>2}: the game quit and started again", Step()));
    options_.run.now = QN_TimeUtils::GetTimeNow();
    pilot_.reset();
    board_.reset();
    battleSeconds_ = 0;
    Start();
    for (std::string& change : ProfileChanges(before, pilot_->Execute("profile").at("profile")))
      result_.profileChanged.push_back(std::move(change));
  }

  void Restart() {
    Tell(Format("     step {:>2}: the game is killed and started again", Step()));
    // The world's clock goes on from where the killed game's stood, the time let run on included.
    options_.run.now = QN_TimeUtils::GetTimeNow();
    pilot_.reset();
    board_.reset();
    battleSeconds_ = 0;
    ++result_.restarts;
    nextRestart_ = NextRestart();
    Start();
  }

  void Wait(double seconds) {
    board_.reset();
    pilot_->Wait(seconds);
    result_.playedSeconds += seconds;
  }
  void Skip(double seconds) {
    pilot_->Execute(Format("skip {}", seconds));
    result_.skippedSeconds += seconds;
    Tell(Format("     step {:>2}: the clock let run on {:.0f} min", Step(), seconds / 60));
    Wait(kSettle);
  }

  // Controls are measured from the bottom left, touches from the top left.
  bool TapMiddle(const VisibleControl& control) {
    const Vec2 middle = control.rect.center();
    return Try(Format("tap-at {} {}", RoundToInt(middle.x), RoundToInt(options_.run.height - middle.y)));
  }

  // What the screen offers to a finger, taken in once an action: finding them is what costs the player most.
  void Look() { seen_ = VisibleControls(); }
  // Whether the control of that name, or of that path's end, can be touched, as the screen last looked.
  bool CanTap(std::string_view name) const {
    const std::string ending = Format("/{}", name);
    return std::ranges::any_of(seen_, [&](const VisibleControl& control) {
      return !control.covered && control.object && ("/" + control.object->path()).ends_with(ending);
    });
  }

  // Taps the middle of the control of that name, as the screen last looked.
  bool Tap(std::string_view name) {
    const std::string ending = Format("/{}", name);
    for (const VisibleControl& control : seen_) {
      if (!control.covered && control.object && ("/" + control.object->path()).ends_with(ending))
        return TapMiddle(control);
    }
    return false;
  }

  // Taps the control that does this, as a player taps a button by its look rather than its name.
  bool TapOperation(std::string_view operation) {
    for (const VisibleControl& control : seen_) {
      if (control.operation != operation || control.covered) continue;
      return TapMiddle(control);
    }
    return false;
  }

  bool Try(std::string_view line) {
    board_.reset();
    return pilot_->Execute(line).at("ok").boolean();
  }
  std::string Looked(std::string what) {
    routine_ = true;
    return what;
  }
  static std::string At(const Json& point) {
    return Format("{} {}", point.array()[0].integer(), point.array()[1].integer());
  }

  // One thing done, named; empty when nothing could be done.
  std::string Act() {
    Look();
    if (world().sceneName() != "MainGame") return Battle();
    // The shop's own close button is one of those that close what is shown: the shop is seen to first.
    if (CanTap("BoxTab")) return InShop();
    // So are the calendar, the season pass and the adviser, which close by a close button too.
    if (KY_DailyReward::Instance) return InCalendar();
    if (KY_BattlePass::Instance) return InPass();
    if (KY_Adviser::instance) return InAdviser();
    if (OverlayGameUI::isSellMode) return Sell();
    if (const Ref<GX_DialogStory> story = GX_DialogStory::instance; story && story->currentDialog) {
      pilot_->TapAt({options_.run.width / 2.0f, options_.run.height / 2.0f});
      Wait(0.5);
      return "a line of the story";
    }
    // The pre-battle screen fills the ship's slots by itself, with whoever comes first: the strongest are put
    // aboard in their place. A raid is worth its troops only with every slot of the ship filled; the mine
    // cave's lesson sails with whoever is there.
    if (std::string done = PickStrongest(); !done.empty()) return done;
    if (CanTap("GoButton") && !ShipFull() && Step() != TutorFlags::IntroRockCave) {
      Tap("CloseButton");
      Wait(kSettle);
      raidedSinceWait_ = shipShort_ = true;
      troopsWhenShort_ = Troops();
      return Looked("not yet: the ship has empty slots");
    }
    if (const int strength = PartyStrength(); Tap("GoButton")) {
      Wait(kSettle * 3);
      if (world().sceneName() != "MainGame" || !pilot_->CanTap("GoButton")) {
        shipShort_ = false;
        battleSeconds_ = 0;
        sailedWith_ = strength;
        sailedToBoss_ = KY_Finish::isBossMission;
        std::string party;
        for (const ItemPair& unit : KY_SpawnHeroManager::battleHeros)
          party += Format(" {}:{}", unit.itemId, unit.itemLv);
        return "off to battle with" + party;
      }
      // Nobody aboard to sail with: the clock must bring a hero back.
      Look();
      Tap("CloseButton");
      Wait(kSettle);
      raidedSinceWait_ = true;
      Tell(Format("     step {:>2}: the ship cannot sail", Step()));
      return {};
    }
    for (const char* button : kGoOnButtons) {
      if (!Tap(button)) continue;
      Wait(kSettle * 2);
      return Looked(Format("tap {}", button));
    }
    if (std::string done = FollowHand(); !done.empty()) return done;
    if (std::string done = OpenChest(); !done.empty()) return done;
    if (std::string done = Panel(); !done.empty()) return done;
    if (std::string done = FightBoss(); !done.empty()) return done;
    if (std::string done = GoShopping(); !done.empty()) return done;
    if (std::string done = LookForRewards(); !done.empty()) return done;
    return Gather();
  }

  // Once a day of the game's clock, the HUD's calendar, season pass and adviser are looked at for what they
  // give: the day's login reward, the tiers that the pass has reached, and a task done.
  std::string LookForRewards() {
    const Ticks day = QN_TimeUtils::GetTimeNow() / kTicksPerDay;
    for (const char* button : {"DailyButton", "RankButton", "AdviserButton"}) {
      Ticks& looked = rewardsLooked_[button];
      if (looked == day || !CanTap(button)) continue;
      looked = day;
      passSwipes_ = 0;
      Tap(button);
      Wait(kSettle * 1.5);
      return Looked(Format("the {}", button));
    }
    return {};
  }

  // What a claim grants is shown on a panel, which is taken first; then today's reward, if not yet taken.
  // Missed days come only for a video.
  std::string InCalendar() {
    if (Tap("CollectButton")) {
      Wait(kSettle * 2);
      return Looked("tap CollectButton");
    }
    const int today = KY_DailyReward::CalendarDay();
    if (today >= 1 && today <= KY_DailyReward::kDays && !KY_DailyReward::IsDayTaken(today) &&
        Tap(Format("Day{}", today))) {
      Wait(kSettle);
      ++result_.rewards;
      return Format("the login reward of day {}", today);
    }
    Tap("CloseButton");
    Wait(kSettle * 2);
    return Looked("the calendar closed");
  }

  // Each tier reached and not yet taken, on both tracks, the list swiped on to it where it is out of sight.
  std::string InPass() {
    if (Tap("CollectButton")) {
      Wait(kSettle * 2);
      return Looked("tap CollectButton");
    }
    bool waiting = false;
    for (const Ref<KY_BattlePassCell>& cell : KY_BattlePass::Instance->cell_list) {
      if (!cell) continue;
      for (const auto& [flash, track] :
           {std::pair{cell->normal_Flash, "Normal"}, {cell->gold_Flash, "Gold"}}) {
        if (!flash || !flash->activeSelf()) continue;
        waiting = true;
        if (!Tap(Format("Tier{}/{}", cell->Id, track))) continue;
        Wait(kSettle);
        ++result_.rewards;
        return Format("the pass's tier {}, {}", cell->Id, track);
      }
    }
    if (waiting && passSwipes_++ < kPassSwipes) {
      Try("swipe 270 700 270 560");
      Wait(kSettle * 1.5);
      return Looked("the pass swiped on");
    }
    Tap("CloseButton");
    Wait(kSettle * 2);
    return Looked("the pass closed");
  }

  std::string InAdviser() {
    if (Tap("CollectButton")) {
      Wait(kSettle * 2);
      return Looked("tap CollectButton");
    }
    if (Tap("ClaimButton")) {
      Wait(kSettle * 2);
      ++result_.rewards;
      return "the adviser's reward";
    }
    Tap("CloseButton");
    Wait(kSettle * 2);
    return Looked("the adviser closed");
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
    if (CanTap("UpgradeButton")) {
      // The mine cave's lesson lights the rock row and its button that tells where rock comes from.
      if (Tap("Info")) {
        Wait(kSettle * 1.5);
        return "the rock row's info";
      }
      for (const char* row : {"Wood", "Rock", "Item"}) {
        const std::string green = Format("Rows/{}/Fill/Green", row);
        if (!Tap(green)) continue;
        Wait(1.2);
        return Looked(Format("the {} row filled from the board", row));
      }
      const int step = SaveDataManager::GetProfile().upgradeBuildingStep;
      if (Short().empty() && !lowOnCoins_) {
        Tap("UpgradeButton");
        Wait(kSettle * 2);
        if (SaveDataManager::GetProfile().upgradeBuildingStep > step) {
          const BuildingTarget* done = StaticBuildingData::upgradeTarget.Find(step);
          return done ? Format("the upgrade of step {}: {} to level {}", step, done->ItemKey, done->Level)
                      : std::string("the upgrade");
        }
        lowOnCoins_ = true;
      }
      std::string lacking = lowOnCoins_ ? " coins" : "";
      for (const int item : Short()) lacking += Format(" {}", item);
      // The player remembers which tools the buildings ask for.
      if (const BuildingUpgrade* cost = NextCost(); cost && cost->requireItem > 0)
        toolsAsked_.insert(cost->requireItem);
      Try("tap Close");
      Wait(kSettle);
      panelSeenShort_ = true;
      return Looked("the panel closed, to gather:" + lacking);
    }
    if (!panelSeenShort_ && Tap("Closed")) {
      Wait(kSettle);
      return Looked("the panel over the next building opened");
    }
    return {};
  }

  // The tool that the panel over the next building asks for, as a template key, when the board holds neither
  // it nor pieces enough to merge up to it; 0 otherwise.
  int ToolToBuy() const {
    const BuildingUpgrade* cost = NextCost();
    if (!cost || cost->requireItem <= 0 || SaveDataManager::GetProfile().currentFillItem >= 1) return 0;
    // In pieces of the first level, which merge two into one of the next.
    int pieces = 0;
    for (const Tile& tile : Board()) {
      if (tile.item / 10 == cost->requireItem && tile.item % 10 <= cost->requireLv)
        pieces += 1 << (tile.item % 10 - 1);
    }
    if (pieces >= 1 << (cost->requireLv - 1)) return 0;
    return ItemKeys::GeneratePrefabKey(cost->requireItem, cost->requireLv);
  }

  const BuildingUpgrade* NextCost() const {
    const BuildingTarget* step =
        StaticBuildingData::upgradeTarget.Find(SaveDataManager::GetProfile().upgradeBuildingStep);
    return step ? StaticBuildingData::GetUpgradeCost(*step) : nullptr;
  }

  // The day's shop is looked at once the panel has been closed short of a tool that the board cannot make, or
  // the ship could not be filled: once a day, since the offers stay the same until the day is over.
  std::string GoShopping() {
    const bool tool = panelSeenShort_ && ToolToBuy() != 0;
    if (!tool && !WantsTroops()) return {};
    if (offersRenewAt_ && QN_TimeUtils::GetTimeNow() < *offersRenewAt_) return {};
    if (!Tap("ShopButton")) return {};
    Wait(kSettle);
    shopPagesSeen_.clear();
    return Looked("the shop opened");
  }

  struct Offer {
    VisibleControl buy;
    int goods = 0;  // the template key of what it sells
    int price = 0;
    bool forCoins = false;
    bool forGems = false;
  };

  // The rows of the shop's page that can be bought, with what their pictures and price tags show.
  std::vector<Offer> Offers() const {
    std::vector<Offer> offers;
    for (const VisibleControl& control : seen_) {
      const Ref<KY_MasterShopCell> cell =
          control.object ? control.object->GetComponentInParent<KY_MasterShopCell>() : nullptr;
      if (!cell || control.name != "Buy" || control.covered || cell->ItemIcon.empty() || !cell->ItemIcon[0])
        continue;
      Offer offer{.buy = control, .goods = cell->ItemIcon[0]->GetItem().itemId};
      const bool priced = cell->PriceTag && cell->PriceTag->activeInHierarchy() &&
                          cell->ItemIcon.size() > 1 && cell->ItemIcon[1];
      offer.forCoins = priced && cell->ItemIcon[1]->GetItem().itemId == ItemType::Coin;
      offer.forGems = priced && cell->ItemIcon[1]->GetItem().itemId == ItemType::Gem;
      offer.price = cell->Price_Real ? std::atoi(cell->Price_Real->text().c_str()) : 0;
      offers.push_back(offer);
    }
    return offers;
  }

  // Inside the shop: the wanted tool, or a lower level of it, bought with coins where the day sells it for
  // coins, and troops for an empty ship with what coins the next upgrade leaves; the daily and the heroes'
  // pages looked at for them; then the shop closed, and the ship brings what was bought.
  std::string InShop() {
    const int tool = ToolToBuy();
    const int coins = SaveDataManager::GetProfile().userCoin;
    const int gems = SaveDataManager::GetProfile().userGem;
    const int kept = NextCost() ? NextCost()->requireCoin : 0;
    const std::vector<Offer> offers = Offers();
    for (const Offer& offer : offers) {
      const int kind = offer.goods / 10;
      if (ItemKeys::CheckIfUpgradeItem(kind)) shopPagesSeen_.insert("BoxTab");
      if (ItemKeys::CheckIfFriendlyUnit(kind)) shopPagesSeen_.insert("TroopTab");
    }
    // First the tool that the panel asks for, then troops for the boss, then, with coins to spare, the tools
    // that other panels have asked for, which the buildings ask for again at higher levels.
    const Offer* chosen = nullptr;
    int first = 3;
    for (const Offer& offer : offers) {
      const int kind = offer.goods / 10, level = offer.goods % 10;
      const int order = tool != 0 && kind == tool / 10 && level <= tool % 10               ? 0
                        : WantsTroops() && ItemKeys::CheckIfFriendlyUnit(kind)             ? 1
                        : ItemKeys::CheckIfUpgradeItem(kind) && toolsAsked_.contains(kind) ? 2
                                                                                           : 3;
      const int reserve = kept + (order == 0 ? 0 : order == 1 ? (tool != 0 ? kToolPrice : 0) : kSpareCoins);
      // Gems, which only the game gives, go on the tool that the panel waits for.
      const bool affordable =
          offer.forCoins ? coins - offer.price >= reserve
                         : offer.forGems && options_.spendGivenGems && order == 0 && gems >= offer.price;
      if (order >= first || offer.price <= 0 || !affordable) continue;
      chosen = &offer;
      first = order;
    }
    if (chosen) {
      const Offer& offer = *chosen;
      const int kind = offer.goods / 10;
      if (!TapMiddle(offer.buy)) return Looked("the shop, where a tap came to nothing");
      Wait(kSettle);
      const UserProfile& profile = SaveDataManager::GetProfile();
      if ((offer.forCoins ? profile.userCoin : profile.userGem) !=
          (offer.forCoins ? coins : gems) - offer.price)
        return Format("{} could not be bought", offer.goods);
      Bought(offer.goods, !offer.forCoins);
      if (ItemKeys::CheckIfFriendlyUnit(kind)) boughtTroops_ = true;
      return Format("bought {} for {} {}", offer.goods, offer.price, offer.forCoins ? "coins" : "gems");
    }
    for (const auto& [page, wanted] : {std::pair{"BoxTab", tool != 0}, {"TroopTab", WantsTroops()}}) {
      if (!wanted || !shopPagesSeen_.insert(page).second || !Tap(page)) continue;
      Wait(kSettle);
      return Looked(Format("the shop's {}", page));
    }
    // The offers stay until the day is over, as the page's clock tells.
    for (const VisibleLabel& label : VisibleLabels()) {
      int hours = 0, minutes = 0, seconds = 0;
      if (label.name == "Time" &&
          std::sscanf(label.text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) == 3)
        offersRenewAt_ =
            QN_TimeUtils::GetTimeNow() + ((hours * 60 + minutes) * 60 + seconds + 1) * kTicksPerSecond;
    }
    Tap("CloseButton");
    // The ship brings what was bought once the shop has gone.
    Wait(kSettle * 3);
    if (std::exchange(boughtTroops_, false)) shipShort_ = false;
    return Looked("the shop closed");
  }

  // Seconds until the drop-box stock is full, at the pier's pace.
  static double UntilBoxesFull() {
    const int missing = FormulaUtil::GetMaxNormalBox() - SaveDataManager::GetProfile().normalBox;
    return std::max(0, missing) * static_cast<double>(FormulaUtil::GetNormalBoxTime());
  }

  // Whether the panel has been given all that it asks for but a tool that only the shop can bring.
  bool OnlyToolLacks() const {
    const BuildingUpgrade* cost = NextCost();
    const UserProfile& profile = SaveDataManager::GetProfile();
    return cost && ToolToBuy() != 0 && profile.currentFillWood >= cost->requireWood &&
           profile.currentFillRock >= cost->requireRock && profile.userCoin >= cost->requireCoin;
  }

  // Whether the panel, closed short, would now take more: the board holds wood, rock or the tool that its
  // rows lack, or the coins that it lacked have come.
  bool PanelWouldTake() const {
    const BuildingUpgrade* cost = NextCost();
    if (!cost) return false;
    const UserProfile& profile = SaveDataManager::GetProfile();
    if (profile.userCoin < cost->requireCoin) return false;
    if (lowOnCoins_) return true;
    for (const Tile& tile : Board()) {
      const int kind = tile.item / 10;
      if ((kind == ItemType::Wood && profile.currentFillWood < cost->requireWood) ||
          (kind == ItemType::Rock && profile.currentFillRock < cost->requireRock) ||
          (tile.item == ItemKeys::GeneratePrefabKey(cost->requireItem, cost->requireLv) &&
           profile.currentFillItem < 1))
        return true;
    }
    return false;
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

  // The board as it is seen, looked at again once the game has moved on.
  const std::vector<Tile>& Board() const {
    if (board_) return *board_;
    std::vector<Tile> tiles;
    const Json board = pilot_->Board();
    for (const Json& tile : board.array()) {
      tiles.push_back({static_cast<int>(tile.at("x").integer()), static_cast<int>(tile.at("z").integer()),
                       static_cast<int>(tile.at("item").integer())});
    }
    return board_.emplace(std::move(tiles));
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
        Wait(kMergeSettles);
        if (static_cast<std::size_t>(std::ranges::count(Board(), 0, &Tile::item)) <= before)
          refused_.insert(Pair(from, onto));
        return Looked(Format("merged {} onto {}", from.item, onto.item));
      }
      refused_.insert(Pair(from, onto));
    }
    if (std::string done = FeedHeroes(tiles); !done.empty()) return done;
    // A full board takes neither boxes nor what the ship brings: what nothing asks for is sold.
    if (free <= 1 && (Boxes() > 0 || UserProfile::GetTempLootCount() > 0) && Junk() && Tap("SellButton")) {
      Wait(kSettle);
      return Looked("sell mode");
    }
    // Boxes are dropped a few in a row, each once the one before has landed; the last of the stock by itself,
    // since it brings up the offer of more.
    if (free > 0 && Boxes() > 0 && Tap("DropBoxButton")) {
      Wait(kBoxLands);
      const UserProfile& profile = SaveDataManager::GetProfile();
      int dropped = 1;
      while (dropped < std::min(free, kDropsInARow) && profile.normalBox > 1) {
        const int before = profile.normalBox;
        if (!Tap("DropBoxButton")) break;
        Wait(kBoxLands);
        if (profile.normalBox >= before) break;
        ++dropped;
      }
      result_.actions += dropped - 1;
      return Looked(dropped == 1 ? std::string("a drop box") : Format("{} drop boxes", dropped));
    }
    // A raid brings back what boxes are slow to give, tools above all, and makes room on a full board.
    // An empty ship waits for more troops on the board, a party that lost for a stronger one or the next day.
    if (!raidedSinceWait_ && (!shipShort_ || Troops() > troopsWhenShort_) && MayTryAgain(lostRaid_) &&
        TapOperation("OnClickRaid")) {
      picks_ = 0;
      raidedSinceWait_ = true;
      Wait(kSettle * 2);
      return Looked("the raid button");
    }
    // What produces is looked at once the clock has run on.
    if (!producersSeen_) {
      producersSeen_ = true;
      for (const Tile& tile : tiles) {
        if (tile.item / 10 != ItemType::Farm && tile.item / 10 != ItemType::Lumber) continue;
        if (!Try(Format("tap-tile {} {}", tile.x, tile.z))) continue;
        Wait(kSettle);
        return Looked(Format("looked at the {}", tile.item / 10 == ItemType::Farm ? "farm" : "lumber mill"));
      }
    }
    if (panelSeenShort_ && PanelWouldTake()) {
      panelSeenShort_ = lowOnCoins_ = false;
      return Looked("the panel again");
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
        return Looked(Format("a soul for the hero {}", hero.item));
      }
      const int level = status->level;
      if (SaveDataManager::GetProfile().userCoin < FormulaUtil::CalculateHeroCoin(level) ||
          !TapWithin(*panel, "Small")) {
        heroesRefused_.insert(hero.item);
        continue;
      }
      Wait(kSettle);
      Look();
      TapWithin(*panel, "UpgradeButton");
      Wait(kSettle * 2);
      if (status->level > level) return Format("the hero {} upgraded", hero.item);
      heroesRefused_.insert(hero.item);
      Look();
      TapWithin(*panel, "Small");
      return Looked(Format("the hero {} cannot be upgraded", hero.item));
    }
    return {};
  }

  // Taps the control of that name in the panel, where several panels show one of that name.
  bool TapWithin(const Component& panel, std::string_view name) {
    for (const VisibleControl& control : seen_) {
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
    // A tool is wanted at one level only: other tools stay as they are until a panel asks for them, unless
    // the board needs the room.
    const bool crowded = std::ranges::count(tiles, 0, &Tile::item) <= 1;
    const auto rank = [&](const Tile& from, const Tile& onto) {
      const int kind = from.item / 10, level = from.item % 10;
      if (from.item == onto.item && ItemKeys::CheckIfResource(kind)) return 0;
      if (cost && kind == cost->requireItem) return level < cost->requireLv ? 1 : -1;
      if (ItemKeys::CheckIfUpgradeItem(kind)) return crowded ? 3 : -1;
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

  // Where a finger touches that thing on the board as it is seen, in pixels from the top left; nothing when
  // it is off the screen, under the interface or behind something else.
  static std::optional<Vec2> WhereSeen(const Object& thing) {
    const Ref<Camera> camera = Camera::Main();
    const Ref<BoardPicking> picking = BoardPicking::instance;
    const Ref<Collider> collider = thing.GetComponentInChildren<Collider>();
    if (!camera || !picking || !collider || !thing.activeInHierarchy()) return std::nullopt;
    const Vec2 point = Vec2(camera->WorldToScreen(collider->bounds().center()));
    if (!Rect{Vec2(0), screen().size()}.Contains(point) || IsOverInterface(point)) return std::nullopt;
    const Ref<Pickable> picked = picking->PickableAt(point);
    if (!picked || !picked->object().IsWithin(thing)) return std::nullopt;
    return Vec2(point.x, screen().height() - point.y);
  }

  // Taps the thing where it is seen, first bringing the nearest tile of the board to the middle of the
  // screen when it is not.
  bool TapSeen(const Object& thing) {
    if (!WhereSeen(thing)) {
      const Vec3 at = thing.transform().position();
      std::optional<Tile> nearest;
      for (const Tile& tile : Board()) {
        const auto distance = [&](const Tile& t) { return Length(Vec2(t.x - at.x, t.z - at.z)); };
        if (!nearest || distance(tile) < distance(*nearest)) nearest = tile;
      }
      if (nearest) Try(Format("pan {} {}", nearest->x, nearest->z));
    }
    const std::optional<Vec2> point = WhereSeen(thing);
    return point && Try(Format("tap-at {} {}", RoundToInt(point->x), RoundToInt(point->y)));
  }

  // The story of the chest that merges have reached says to tap it.
  std::string OpenChest() {
    if (Step() < kChestStep || chestTried_ > kChestTries) return {};
    const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
    const Ref<Object> chest = islands ? islands->firstTreasureBox : nullptr;
    const Ref<SpecialBuilding> special = chest ? chest->GetComponent<SpecialBuilding>() : nullptr;
    if (!special || !chest->activeInHierarchy() || UserProfile::CheckIfUnlockOrRelic(special->questKey))
      return {};
    ++chestTried_;
    if (!TapSeen(*chest)) return {};
    Wait(kSettle * 3);
    return "the chest tapped";
  }

  // The boss, once the story has pointed at him, is tapped to open his pre-battle screen: once each time
  // that the clock has run on, since the party grows only so fast.
  std::string FightBoss() {
    if (Step() != kBossStep || raidedSinceWait_ || !MayTryAgain(lostToBoss_)) return {};
    const Ref<BossTarget> boss = BossTarget::GetTarget(kBoss);
    if (!boss) return {};
    raidedSinceWait_ = true;
    picks_ = 0;
    if (!TapSeen(boss->object())) return {};
    Wait(kSettle * 2);
    return Looked("the boss tapped");
  }

  // On the pre-battle screen: the strongest troop on the board that is not aboard goes into an empty slot, or
  // the weakest aboard makes room for it.
  std::string PickStrongest() {
    const Ref<KY_ReadyGoBattleManager> ship = KY_ReadyGoBattleManager::_instance;
    if (!ship || !CanTap("GoButton") || Step() == TutorFlags::IntroRockCave || ++picks_ > kMostPicks)
      return {};
    Ref<KY_ReadyGoSlot> weakest;
    bool empty = false;
    const int usable = std::min(ship->unlockedSlot, static_cast<int>(ship->allSlot.size()));
    for (int i = 0; i < usable; ++i) {
      const Ref<KY_ReadyGoSlot>& slot = ship->allSlot[static_cast<std::size_t>(i)];
      if (!slot) continue;
      if (!slot->myDB) {
        empty = true;
      } else if (!weakest || slot->myDB->level < weakest->myDB->level) {
        weakest = slot;
      }
    }
    std::optional<Tile> best;
    for (const Tile& tile : Board()) {
      const Ref<DragBlock> unit = ItemOn(tile);
      if (!ItemKeys::CheckIfFriendlyUnit(tile.item / 10) || !unit ||
          std::ranges::any_of(ship->allSlot,
                              [&](const Ref<KY_ReadyGoSlot>& slot) { return slot && slot->myDB == unit; }))
        continue;
      if (!empty && (!weakest || tile.item % 10 <= weakest->myDB->level)) continue;
      if (!best || tile.item % 10 > best->item % 10) best = tile;
    }
    if (!best) return {};
    if (empty) {
      if (!Try(Format("tap-tile {} {}", best->x, best->z))) return {};
      Wait(kSettle / 2);
      return Looked(Format("aboard: {}", best->item));
    }
    for (const VisibleControl& control : seen_) {
      if (control.covered || !control.object || control.object->GetComponent<KY_ReadyGoSlot>() != weakest)
        continue;
      const int leaving = ItemKeys::GeneratePrefabKey(weakest->myDB->ItemKey(), weakest->myDB->level);
      if (!TapMiddle(control)) return {};
      Wait(kSettle / 2);
      return Looked(Format("off the ship: {}, for {}", leaving, best->item));
    }
    return {};
  }

  // Troops are bought for the boss, whom a party must be strong to beat.
  bool WantsTroops() const { return Step() == kBossStep && (shipShort_ || lostToBoss_ > 0); }

  // What the ship's slots hold: the troops' levels and the heroes', as the pre-battle screen shows them.
  static int PartyStrength() {
    const Ref<KY_ReadyGoBattleManager> ship = KY_ReadyGoBattleManager::_instance;
    if (!ship) return 0;
    int strength = 0;
    for (const Ref<KY_ReadyGoSlot>& slot : ship->allSlot)
      strength += slot && slot->myDB ? slot->myDB->level : 0;
    for (const Ref<KY_ReadyGoSlot>& slot : ship->allSlotHero) {
      const GameItemStatus* hero =
          slot && slot->myDB ? UserProfile::GetHeroStatus(slot->myDB->ItemKey()) : nullptr;
      strength += hero ? hero->level : 0;
    }
    return strength;
  }

  // The strongest party that the board could send: its best troops and heroes, as many as the ship takes.
  int BestParty() const {
    const int ship = UserProfile::GetBuildingLevel(ItemType::Ship);
    std::vector<int> troops, heroes;
    for (const Tile& tile : Board()) {
      if (ItemKeys::CheckIfFriendlyUnit(tile.item / 10)) troops.push_back(tile.item % 10);
      if (const GameItemStatus* hero =
              ItemKeys::CheckIfHero(tile.item) ? UserProfile::GetHeroStatus(tile.item) : nullptr)
        heroes.push_back(hero->level);
    }
    const auto best = [](std::vector<int>& levels, int slots) {
      std::ranges::sort(levels, std::greater());
      int sum = 0;
      for (int i = 0; i < std::min(slots, static_cast<int>(levels.size())); ++i) sum += levels[i];
      return sum;
    };
    return best(troops, FormulaUtil::GetUnlockArmySlot(ship)) +
           best(heroes, FormulaUtil::GetUnlockedHeroSlot(ship));
  }

  // After a party of that strength has lost: whether the board could now send a stronger one, or a day has
  // gone by.
  bool MayTryAgain(int lost) const {
    return lost == 0 || BestParty() > lost || QN_TimeUtils::GetTimeNow() >= lostAt_ + kRetryAfterLoss;
  }

  // What nothing at home asks for: coin packs at their top level, food, and, beyond a few of each, recipe
  // materials and villagers, and troops that can merge no higher. The tile of the first such item, the most
  // plentiful of the rest first.
  std::optional<Tile> Junk() const {
    const std::vector<Tile> tiles = Board();
    std::map<int, int> count;
    for (const Tile& tile : tiles) ++count[tile.item];
    std::optional<Tile> junk;
    int most = 0;
    for (const Tile& tile : tiles) {
      const int kind = tile.item / 10, level = tile.item % 10;
      if ((kind == ItemType::CoinPack && level >= kTopCoinPack) || kind == ItemType::Food) return tile;
      const bool plentiful = (kind >= ItemType::Rod && kind <= ItemType::SteelPlane) ||
                             kind == ItemType::Villager ||
                             (ItemKeys::CheckIfFriendlyUnit(kind) && level >= kTopTroop);
      if (plentiful && count[tile.item] > kMaterialsKept && count[tile.item] > most) {
        junk = tile;
        most = count[tile.item];
      }
    }
    return junk ? junk : SurplusResource(tiles);
  }

  // Wood or rock beyond what the next upgrades ask for, the smallest piece first: boxes and the lumber mill
  // bring more than the sequence spends, and would fill the board at last.
  static std::optional<Tile> SurplusResource(const std::vector<Tile>& tiles) {
    for (const ItemType kind : {ItemType::Wood, ItemType::Rock}) {
      int held = 0;
      std::optional<Tile> smallest;
      for (const Tile& tile : tiles) {
        if (tile.item / 10 != kind) continue;
        held += ItemValues::CalItemValueByTypeAndLv(kind, tile.item % 10);
        if (!smallest || tile.item % 10 < smallest->item % 10) smallest = tile;
      }
      if (smallest && held - ItemValues::CalItemValueByTypeAndLv(kind, smallest->item % 10) >= Wanted(kind))
        return smallest;
    }
    return std::nullopt;
  }

  // What the next few steps of the sequence ask for of wood or rock, beyond what has been filled in.
  static int Wanted(ItemType kind) {
    const UserProfile& profile = SaveDataManager::GetProfile();
    int wanted = 0;
    for (int ahead = 0; ahead < kStepsProvidedFor; ++ahead) {
      const BuildingTarget* step =
          StaticBuildingData::upgradeTarget.Find(profile.upgradeBuildingStep + ahead);
      const Table<BuildingUpgrade>* rows =
          step ? StaticBuildingData::upgradeRequipment.Find(step->ItemKey) : nullptr;
      const BuildingUpgrade* cost = !step        ? nullptr
                                    : ahead == 0 ? StaticBuildingData::GetUpgradeCost(*step)
                                    : rows       ? rows->Find(step->Level - 1)
                                                 : nullptr;
      if (!cost) continue;
      const int need = kind == ItemType::Wood ? cost->requireWood : cost->requireRock;
      const int filled = ahead > 0                ? 0
                         : kind == ItemType::Wood ? profile.currentFillWood
                                                  : profile.currentFillRock;
      wanted += std::max(0, need - filled);
    }
    return wanted;
  }

  // In sell mode: the junk sold, tap by tap, until the board has room again.
  std::string Sell() {
    int free = 0;
    for (const Tile& tile : Board()) free += tile.item == 0;
    const std::optional<Tile> junk = Junk();
    if (free < kRoomWanted && junk && Try(Format("tap-tile {} {}", junk->x, junk->z))) {
      Wait(kSettle / 2);
      return Looked(Format("sold {}", junk->item));
    }
    Tap("SellDoneButton");
    Wait(kSettle);
    return Looked("sell mode left");
  }

  // The units on the board that the ship takes.
  int Troops() const {
    int troops = 0;
    for (const Tile& tile : Board()) troops += ItemKeys::CheckIfFriendlyUnit(tile.item / 10);
    return troops;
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
    if (CanTap("HomeButton")) {
      const bool won = KY_Finish::_instance && KY_Finish::_instance->isWinThisTime;
      result_.raidsWon += won;
      (sailedToBoss_ ? lostToBoss_ : lostRaid_) = won ? 0 : sailedWith_;
      lostAt_ = QN_TimeUtils::GetTimeNow();
      const std::string map = world().sceneName();
      battleSeconds_ = 0;
      const std::string tools = LootedTools();
      Wait(kSettle);
      Tap("HomeButton");
      Wait(kSettle * 3);
      ++result_.raids;
      int wood = 0, coins = SaveDataManager::GetProfile().userCoin;
      for (const Tile& tile : Board()) {
        if (tile.item / 10 == ItemType::Wood)
          wood += ItemValues::CalItemValueByTypeAndLv(ItemType::Wood, tile.item % 10);
      }
      return Format("home from {} ({}): wood {} on the board, coins {}, tools looted{}", map,
                    won ? "won" : "lost", wood, coins, tools);
    }
    if (battleSeconds_ > kBattleLimit) return {};
    // A player soon finds the double speed.
    if (KY_BattleManager::instance && !KY_BattleManager::instance->isSpeedUp && Tap("SpeedButton")) {
      return "double speed";
    }
    std::string card;
    for (int slot = 0; slot < 12 && card.empty(); ++slot) {
      if (CanTap(Format("Card{}", slot))) card = Format("Card{}", slot);
    }
    // A card picked shows the landing points; the tutorial's lesson lights them one by one.
    if (!card.empty()) {
      Tap(card);
      Wait(0.1);
    }
    if (const std::vector<std::string> points = LandingPoints(); !points.empty()) {
      const std::string& point = points[landings_++ % points.size()];
      Try("tap-at " + point);
      Wait(0.5);
      battleSeconds_ += 0.6;
      return "landed at " + point;
    }
    // With everyone landed there is only the end to wait for.
    const double look = card.empty() ? kBattleLook : 1;
    Wait(look);
    battleSeconds_ += look;
    watching_ = true;
    return "the battle goes on";
  }

  // The tools that the fallen buildings yielded, as the battle's loot holds them.
  static std::string LootedTools() {
    std::string tools;
    if (KY_BattleManager::instance) {
      for (const auto& [key, count] : KY_BattleManager::instance->tempItemMap) {
        if (ItemKeys::CheckIfUpgradeItem(key / 10)) tools += Format(" {}x{}", key, count);
      }
    }
    return tools.empty() ? " none" : tools;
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
  std::vector<VisibleControl> seen_;
  mutable std::optional<std::vector<Tile>> board_;
  int nextRestart_ = 0;
  bool panelSeenShort_ = false;
  bool lowOnCoins_ = false;
  bool producersSeen_ = false;
  bool raidedSinceWait_ = false;
  double battleSeconds_ = 0;
  int landings_ = 0;
  // Merges tried that the board did not take, by the tiles and their items.
  static std::array<int, 6> Pair(const Tile& from, const Tile& onto) {
    return {from.x, from.z, from.item, onto.x, onto.z, onto.item};
  }
  std::set<std::array<int, 6>> refused_;
  std::set<int> heroesRefused_;          // until the clock has run on
  std::optional<Ticks> offersRenewAt_;   // the shop's offers were looked at, and stay the same until then
  std::set<std::string> shopPagesSeen_;  // since the shop opened
  bool boughtTroops_ = false;            // since the shop opened
  // The ship could not be filled, and nothing has changed on the board that would fill it since.
  bool shipShort_ = false;
  int troopsWhenShort_ = 0;
  // The party that last sailed, and the strength of those that last lost a raid and to the boss.
  int sailedWith_ = 0;
  bool sailedToBoss_ = false;
  int lostRaid_ = 0, lostToBoss_ = 0;
  Ticks lostAt_ = 0;
  bool routine_ = false;   // the action only looked about: it opened, closed or tried what came to nothing
  bool watching_ = false;  // it only watched a battle go on
  int chestTried_ = 0;
  int picks_ = 0;  // changes to the ship's party since it was last looked at
  int nextQuit_ = options_.quitEvery;
  std::map<std::string, Ticks> rewardsLooked_;  // the day on which each of the HUD's buttons was last tapped
  int passSwipes_ = 0;                          // since the pass opened
  // The totals of the play as the castle reached each level, and what was bought at that level.
  struct Mark {
    int level = 0;
    int playerLevel = 0, shipLevel = 0;
    TutorialPlayResult totals;
    std::map<int, int> boughtWithCoins, boughtWithGems;
  };
  std::vector<Mark> marks_;
  std::set<int> toolsAsked_;  // the tools that panels over the buildings have asked for
};

}  // namespace

TutorialPlayResult PlayTutorial(const TutorialPlayOptions& options) { return Player(options).Play(); }
