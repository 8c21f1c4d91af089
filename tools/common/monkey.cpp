#include "common/monkey.h"

#include <array>
#include <deque>
#include <fstream>
#include <map>
#include <numbers>

#include "battle/prepare/ready_go.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "common/board_audit.h"
#include "data/product_settings.h"
#include "data/profile/tutor_flags.h"
#include "data/save/profile_json.h"
#include "data/save/save_data_manager.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/host/assets_folder.h"
#include "engine/scene/world.h"
#include "engine/ui/inspection.h"
#include "engine/ui/pointer.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/dialog_story.h"

using namespace engine;

namespace {

constexpr std::array<std::array<int, 2>, 4> kSizes{{{540, 960}, {540, 1200}, {768, 1024}, {1280, 720}}};
constexpr int kDropBox = 21;     // the template key of a drop box standing on the board
constexpr int kRemembered = 12;  // touches told with a fault
constexpr double kMergeSettles = 0.6;
constexpr double kLongestBattle = 400;  // seconds that a walk home waits for a battle to end
constexpr int kLooksAtRest = 3;         // at the board, 2 s apart, each of which must show a fault
constexpr int kLastLesson = 25;         // the tutorial's step once all its lessons are over
constexpr int kMostControlsTried = 3;   // close buttons tried on one screen before the back key again

// What closes or leaves what the game shows, in the order a player would look for them.
constexpr const char* kWayBack[] = {"CloseButton",     "Close",       "ExitButton", "BackButton",
                                    "HomeButton",      "OKButton",    "NextButton", "ClaimButton",
                                    "CollectButton",   "Confirm",     "Submit",     "SellDoneButton",
                                    "NewRecipeButton", "BarrackExit", "Draw",       "Skip"};

// What a touch can change that the checks account for.
struct Ledger {
  int coins = 0, gems = 0, exp = 0, boxes = 0, silverBoxes = 0, goldBoxes = 0;
  std::map<std::pair<int, int>, int> tiles;  // tile -> what it holds
  int dropBoxes = 0;                         // standing on the board
  std::map<int, int> onShip;
  Json absorbing;  // what the buildings and heroes hold, which a drag may feed

  static Ledger Now() {
    const UserProfile& profile = SaveDataManager::GetProfile();
    Ledger ledger{.coins = profile.userCoin,
                  .gems = profile.userGem,
                  .exp = profile.userExp,
                  .boxes = profile.normalBox,
                  .silverBoxes = profile.silverBox,
                  .goldBoxes = profile.goldBox};
    // What the tiles hold, which an item in flight already belongs to.
    if (const Ref<DragBlockManager> manager = DragBlockManager::instance) {
      for (const Ref<IslandBlock>& tile : manager->availableIslandList) {
        if (!tile || !tile->isAvailable) continue;
        const Vec2 at = ItemKeys::ConvertPositionKeyToVector(tile->PositionKey);
        const int item = tile->dragItem
                             ? ItemKeys::GeneratePrefabKey(tile->dragItem->ItemKey(), tile->dragItem->level)
                         : tile->dropBoxItem ? kDropBox
                                             : 0;
        ledger.tiles[{RoundToInt(at.x), RoundToInt(at.y)}] = item;
        if (item == kDropBox) ++ledger.dropBoxes;
      }
    }
    for (const auto& [key, count] : profile.templootMap) ledger.onShip[key] = count;
    const Json saved = ProfileToJson(profile);
    for (const char* field : {"itemStatusMap", "heroStatusMap", "currentFillWood", "currentFillRock",
                              "currentFillItem", "upgradeBuildingStep", "defencePosKeyMap"}) {
      if (const Json* value = saved.Find(field)) ledger.absorbing[field] = *value;
    }
    return ledger;
  }

  bool SameWallet(const Ledger& other) const {
    return coins == other.coins && gems == other.gems && boxes == other.boxes &&
           silverBoxes == other.silverBoxes && goldBoxes == other.goldBoxes;
  }
};

class Monkey {
 public:
  explicit Monkey(const MonkeyOptions& options)
      : options_(options), random_(options.seed * 7919 + 17), errors_(LoggedErrorCount()) {}

  MonkeyResult Run() {
    Start();
    while (result_.touches < options_.touches && result_.faults.empty()) {
      const int burstEnd = std::min(options_.touches, result_.touches + options_.burst);
      while (result_.touches < burstEnd && result_.faults.empty()) Touch();
      if (result_.faults.empty()) WalkHome();
    }
    result_.playedSeconds = played_;
    return result_;
  }

 private:
  // --- Starting and stopping ---

  void Start() {
    pilot_.emplace(options_.run);
    pilot_->Boot();
    Wait(1);
  }

  // Quits as a player does, which saves, and starts again on the same home with the device's clock moved.
  void Restart() {
    const Json before = ProfileToJson(SaveDataManager::GetProfile());
    const std::string file = SaveFileBytes();
    Do("quit");
    if (!pilot_->hasQuit()) return Fault("the game did not quit");
    if (SaveFileBytes() != file) CompareSaved(before, "on quitting");
    if (!TutorFlags::Tutorial_LockSaveInternal) CompareKept(before);
    StartAgain();
  }

  // After the game has quit, by the monkey's doing or its own.
  void StartAgain() {
    ++result_.restarts;
    const std::int64_t jump =
        random_.Range(0, 3) == 0 ? -random_.Range(60, 6 * 3600) : random_.Range(0, 30 * 3600);
    options_.run.now = pilot_->host().UtcNow() + jump * kTicksPerSecond;
    options_.run.width = screen().width();
    options_.run.height = screen().height();
    options_.run.profile.reset();
    options_.run.seed = static_cast<std::uint64_t>(random_.Range(1, 1 << 30));
    pilot_.reset();
    Start();
    Tell(Format("started again, the device's clock moved {} s", jump));
  }

  // --- The touches ---

  void Touch() {
    ++result_.touches;
    const Ledger before = Ledger::Now();
    const int roll = random_.Range(0, 1000);
    const bool onBoard = world().sceneName() == "MainGame" && !pilot_->Board().array().empty();
    if (roll < 250)
      TapControl();
    else if (roll < 360)
      TapItem();
    else if (roll < 450)
      TapAnywhere();
    else if (roll < 600)
      DragItem(before);
    else if (roll < 660)
      SwipeAnywhere();
    else if (roll < 720)
      LongPress();
    else if (roll < 760)
      PinchAnywhere();
    else if (roll < 800)
      Back();
    else if (roll < 900)
      Wait(random_.Range(0.2f, 3.0f));
    else if (roll < 930)
      Pause();
    else if (roll < 950)
      Resize();
    else if (roll < 990)
      JumpClock();
    else if (roll < 994 && onBoard)
      Restart();
    else
      TapControl();
    if (pilot_->hasQuit()) return StartAgain();
    Wait(random_.Range(0, 4) == 0 ? random_.Range(0.0f, 0.5f) : 0);
    CheckEveryTouch();
  }

  std::vector<VisibleControl> Controls() const {
    std::vector<VisibleControl> controls = VisibleControls();
    std::erase_if(controls, [](const VisibleControl& control) { return control.covered; });
    return controls;
  }

  std::string At(Vec2 point) const { return Format("{} {}", RoundToInt(point.x), RoundToInt(point.y)); }
  // A control's middle, in the pilot's pixels.
  std::string At(const VisibleControl& control) const {
    return At(Vec2(control.rect.center().x, screen().height() - control.rect.center().y));
  }

  Vec2 AnyPoint() {
    return {random_.Range(0.0f, static_cast<float>(screen().width() - 1)),
            random_.Range(0.0f, static_cast<float>(screen().height() - 1))};
  }

  void TapControl() {
    const std::vector<VisibleControl> controls = Controls();
    if (controls.empty()) return TapAnywhere();
    const VisibleControl& control = controls[random_.Range(0, static_cast<int>(controls.size()))];
    Do("tap-at " + At(control), control.name);
  }

  void TapAnywhere() { Do("tap-at " + At(AnyPoint())); }

  // The tiles of the board, each with what is seen on it: x, z and the template key, or 0.
  std::vector<std::array<int, 3>> Tiles() const {
    std::vector<std::array<int, 3>> tiles;
    if (world().sceneName() != "MainGame") return tiles;
    const Json board = pilot_->Board();
    for (const Json& tile : board.array()) {
      tiles.push_back({static_cast<int>(tile.at("x").integer()), static_cast<int>(tile.at("z").integer()),
                       static_cast<int>(tile.at("item").integer())});
    }
    return tiles;
  }

  std::optional<std::array<int, 3>> AnyItem(const std::vector<std::array<int, 3>>& tiles) {
    std::vector<std::array<int, 3>> items;
    for (const auto& tile : tiles)
      if (tile[2] != 0) items.push_back(tile);
    if (items.empty()) return std::nullopt;
    return items[random_.Range(0, static_cast<int>(items.size()))];
  }

  void TapItem() {
    const auto item = AnyItem(Tiles());
    if (!item) return TapAnywhere();
    Do(Format("tap-tile {} {}", (*item)[0], (*item)[1]));
  }

  // From an item to a tile: one that holds the same item as often as not, as a player looks for a merge.
  void DragItem(const Ledger& before) {
    const std::vector<std::array<int, 3>> tiles = Tiles();
    const auto from = AnyItem(tiles);
    if (!from) return SwipeAnywhere();
    std::vector<std::array<int, 3>> same;
    for (const auto& tile : tiles) {
      if (tile[2] == (*from)[2] && (tile[0] != (*from)[0] || tile[1] != (*from)[1])) same.push_back(tile);
    }
    const std::array<int, 3> to = !same.empty() && random_.Range(0, 2) == 0
                                      ? same[random_.Range(0, static_cast<int>(same.size()))]
                                      : tiles[random_.Range(0, static_cast<int>(tiles.size()))];
    // The boxes bring items of their own, and the ship's screen takes units off the board into its slots.
    const bool quiet = before.dropBoxes == 0 && !KY_ReadyGoBattleManager::isBattleSelectMode;
    const Json answer = Do(Format("drag {} {} {} {}", (*from)[0], (*from)[1], to[0], to[1]));
    if (!quiet || !answer.at("ok").boolean()) return;
    // Until what the drag set going has come to rest.
    Ledger after = Ledger::Now();
    for (int look = 0, still = 0; still < 3 && look < 20; ++look) {
      Wait(kMergeSettles / 2);
      Ledger now = Ledger::Now();
      still = now.tiles == after.tiles ? still + 1 : 0;
      after = std::move(now);
    }
    CheckDrag(before, after, {(*from)[0], (*from)[1]}, {to[0], to[1]});
  }

  void SwipeAnywhere() { Do("swipe " + At(AnyPoint()) + " " + At(AnyPoint())); }

  void LongPress() {
    const auto item = random_.Range(0, 2) == 0 ? AnyItem(Tiles()) : std::nullopt;
    const double seconds = random_.Range(0.6f, 2.5f);
    if (item) {
      // A press on an item where the board shows it: the pilot brings it into reach first.
      Do(Format("pan {} {}", (*item)[0], (*item)[1]));
      return Perform(Format("hold the middle {:.1f} s", seconds),
                     [&] { pilot_->Hold(screen().size() / 2.0f, seconds); });
    }
    const Vec2 point = AnyPoint();
    Perform(Format("hold {} {:.1f} s", At(point), seconds), [&] { pilot_->Hold(point, seconds); });
  }

  void PinchAnywhere() {
    const Vec2 middle = screen().size() * Vec2(random_.Range(0.3f, 0.7f), random_.Range(0.3f, 0.7f));
    const float from = random_.Range(40.0f, 300.0f), to = random_.Range(40.0f, 300.0f);
    const float angle = random_.Range(0.0f, std::numbers::pi_v<float>);
    Perform(Format("pinch {} from {:.0f} to {:.0f}", At(middle), from, to),
            [&] { pilot_->Pinch(middle, from, to, angle); });
  }

  void Back() {
    Perform("back", [&] { pilot_->PressBack(); });
  }

  // The app goes to the background, where it may stay a while, and comes back.
  void Pause() {
    ++result_.pauses;
    const double away =
        random_.Range(0, 3) == 0 ? random_.Range(60.0f, 8 * 3600.0f) : random_.Range(0.0f, 5.0f);
    Perform(Format("paused for {:.0f} s", away), [&] {
      const Json before = ProfileToJson(SaveDataManager::GetProfile());
      const std::string file = SaveFileBytes();
      pilot_->engine().SetFocused(false);
      pilot_->engine().SetPaused(true);
      if (SaveFileBytes() != file) CompareSaved(before, "on pausing");
      pilot_->Execute(Format("skip {:.0f}", away));
      pilot_->engine().SetPaused(false);
      pilot_->engine().SetFocused(true);
    });
  }

  void Resize() {
    ++result_.resizes;
    const auto [width, height] = kSizes[random_.Range(0, static_cast<int>(kSizes.size()))];
    Perform(Format("window {}x{}", width, height), [&] {
      screen().Resize(width, height);
      pilot_->Frames();
    });
  }

  // The game's clock, forward or back, by minutes to days.
  void JumpClock() {
    ++result_.clockJumps;
    const int scale = std::array{60, 3600, 24 * 3600}[random_.Range(0, 3)];
    const int seconds = random_.Range(1, scale == 24 * 3600 ? 4 : 60) * scale;
    Do(Format("skip {}", random_.Range(0, 3) == 0 ? -seconds : seconds));
  }

  void Wait(double seconds) {
    if (seconds <= 0) return;
    Perform(Format("wait {:.2f}", seconds), [&] { pilot_->Wait(seconds); });
    played_ += seconds;
  }

  // --- The way home ---

  bool AtHome() const {
    if (world().sceneName() != "MainGame" || OverlayGameUI::isSellMode) return false;
    if (const Ref<GX_DialogStory> story = GX_DialogStory::instance; story && story->currentDialog)
      return false;
    if (KY_ReadyGoBattleManager::isBattleSelectMode) return false;
    if (pilot_->CanTap("DropBoxButton") || (pilot_->CanTap("ShopButton") && pilot_->CanTap("SettingsButton")))
      return true;
    // Within the lessons the game hides the board's buttons and leads the way itself, by its hand or by a
    // mark over what is to be touched: the board is home while nothing of the interface covers it.
    return SaveDataManager::GetProfile().introStep < kLastLesson &&
           (!pilot_->Hand().isNull() || !IsOverInterface(screen().size() / 2.0f));
  }

  // Closes what is open, by the back key and the game's own buttons, within a bounded number of touches; a
  // battle is watched to its end. Then the board must agree with itself.
  void WalkHome() {
    ++result_.walksHome;
    Tell("walking home");
    int touches = 0;
    double battle = 0;
    while (!AtHome()) {
      if (touches >= options_.homeWithin) return Fault("no way home to the board from: " + Screen());
      if (world().sceneName() != "MainGame" && world().sceneName() != "") {
        // A battle is fought by landing what the cards offer, and then its result shows a way back.
        if (const std::optional<VisibleControl> way = WayBack()) {
          ++touches;
          Do("tap-at " + At(*way), way->name);
        } else {
          if (battle > kLongestBattle) return Fault("a battle that does not end: " + Screen());
          LandACard();
          Wait(2);
          battle += 2;
        }
        Wait(1);
        continue;
      }
      ++touches;
      if (const Ref<GX_DialogStory> story = GX_DialogStory::instance; story && story->currentDialog) {
        Do("tap-at " + At(screen().size() / 2.0f), "the story");
      } else if (const std::optional<VisibleControl> way =
                     touches % (kMostControlsTried + 1) != 1 ? WayBack() : std::nullopt) {
        Do("tap-at " + At(*way), way->name);
      } else if (const Json hand = pilot_->Hand(); !hand.isNull() && !hand.at("at").isNull()) {
        Do(Format("tap-at {} {}", hand.at("at").array()[0].integer(), hand.at("at").array()[1].integer()),
           "where the hand points");
      } else {
        Back();
      }
      Wait(1);
      CheckEveryTouch();
      if (!result_.faults.empty()) return;
    }
    // The board is judged at rest: a merge, above all the boost's, is under way for a moment after it is
    // made.
    if (world().sceneName() != "MainGame") return;
    // Only what every look shows is a fault.
    std::vector<std::string> faults;
    for (int look = 0; look < kLooksAtRest; ++look) {
      Wait(2);
      std::vector<std::string> now = board_audit::Disagreements(*pilot_);
      if (look > 0)
        std::erase_if(
            now, [&](const std::string& fault) { return std::ranges::find(faults, fault) == faults.end(); });
      faults = std::move(now);
      if (faults.empty()) return;
    }
    for (const std::string& fault : faults) Fault(fault);
  }

  // The first card that shows, on a landing point of the field, as a player who wants the battle over.
  void LandACard() {
    const std::vector<VisibleControl> controls = Controls();
    const auto card = std::ranges::find_if(
        controls, [](const VisibleControl& control) { return control.name.starts_with("Card"); });
    if (card == controls.end()) return;
    Json field;
    try {
      field = pilot_->Field();
    } catch (const std::exception&) {
      return;
    }
    const Json::Array& landing = field.at("landing").array();
    if (landing.empty() || landing.front().at("at").isNull()) return;
    const Json::Array& at = landing.front().at("at").array();
    Do("tap-at " + At(*card), card->name);
    Do(Format("tap-at {} {}", at[0].integer(), at[1].integer()), "a landing point");
  }

  std::optional<VisibleControl> WayBack() const {
    const std::vector<VisibleControl> controls = Controls();
    for (const char* name : kWayBack) {
      for (const VisibleControl& control : controls)
        if (control.name == name) return control;
    }
    return std::nullopt;
  }

  std::string Screen() const {
    std::string names = Format("scene {}, controls", world().sceneName());
    for (const VisibleControl& control : Controls()) names += " " + control.name;
    return names;
  }

  // --- The checks ---

  void CheckEveryTouch() {
    if (LoggedErrorCount() != errors_) {
      errors_ = LoggedErrorCount();
      return Fault("the game logged an error");
    }
    const UserProfile& profile = SaveDataManager::GetProfile();
    for (const auto& [what, value] : {std::pair{"coins", profile.userCoin},
                                      {"gems", profile.userGem},
                                      {"experience", profile.userExp},
                                      {"boxes", profile.normalBox},
                                      {"silver boxes", profile.silverBox},
                                      {"gold boxes", profile.goldBox},
                                      {"wood filled", profile.currentFillWood},
                                      {"rock filled", profile.currentFillRock}}) {
      if (value < 0) Fault(Format("{} went below nothing: {}", what, value));
    }
    for (const auto& [key, count] : profile.templootMap)
      if (count < 0) Fault(Format("the ship holds {} of {}", count, key));
  }

  // A drag that merges takes the two and gives one on the second tile; a drag that feeds a building or a hero
  // gives up the item to what it feeds; any other drag only moves or swaps the two, and none of them pays or
  // costs anything. Where a tile besides the two changed as well, the boost, a box or the ship was at work
  // too, and the drag is not judged.
  void CheckDrag(const Ledger& before, const Ledger& after, std::pair<int, int> from,
                 std::pair<int, int> to) {
    if (world().sceneName() != "MainGame" || KY_ReadyGoBattleManager::isBattleSelectMode) return;
    if (after.dropBoxes != 0 || after.onShip != before.onShip || after.tiles.size() != before.tiles.size())
      return;
    for (const auto& [at, item] : after.tiles) {
      if (at != from && at != to && before.tiles.at(at) != item) return;
    }
    ++result_.dragsJudged;
    const int a = before.tiles.at(from), b = before.tiles.at(to);
    const int a2 = after.tiles.at(from), b2 = after.tiles.at(to);
    const bool unchanged = a2 == a && b2 == b;
    const bool moved = (a2 == b && b2 == a) || unchanged;
    if (moved) {
      if (!after.SameWallet(before))
        Fault(Format("a drag of {} onto {} that changed no item changed the wallet", a, b));
      return;
    }
    if (a2 == 0 && b != 0 && b2 != 0 && b2 != a && b2 != b) {
      ++result_.merges;
      return;
    }
    if (a2 == 0 && b2 == b && after.absorbing != before.absorbing) return;
    Fault(Format("a drag from ({}, {}) to ({}, {}) made {} and {} of {} and {}", from.first, from.second,
                 to.first, to.second, a2, b2, a, b));
  }

  // The save file against the profile in memory as it was when the game was told to save.
  void CompareSaved(const Json& inMemory, std::string_view when) {
    ++result_.saves;
    const std::optional<UserProfile> saved =
        SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
    if (!saved) return Fault(Format("no save file could be read {}", when));
    const Json file = ProfileToJson(*saved);
    if (file == inMemory) return;
    std::string fields;
    for (const auto& [name, value] : inMemory.object()) {
      const Json* stored = file.Find(name);
      if (!stored || *stored != value)
        fields += Format(" {} (saved {}, in memory {})", name,
                         stored ? stored->Dump().substr(0, 300) : "none", value.Dump().substr(0, 300));
    }
    Fault(Format("the save file differs from the profile {} in:{}", when, fields));
  }

  static std::string SaveFileBytes() {
    std::ifstream in(std::filesystem::path(SaveDataManager::SaveFilePath()) / SaveDataManager::kFileName,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // What a quit must not lose: the wallet, the board and the ship, the buildings and heroes.
  void CompareKept(const Json& inMemory) {
    const std::optional<UserProfile> saved =
        SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
    if (!saved) return Fault("no save file could be read on quitting");
    const Json file = ProfileToJson(*saved);
    std::string fields;
    for (const char* field :
         {"userCoin", "userGem", "userExp", "normalBox", "silverBox", "goldBox", "gridMap", "templootMap",
          "itemStatusMap", "heroStatusMap", "introStep", "upgradeBuildingStep", "currentFillWood",
          "currentFillRock", "currentFillItem", "unlockedTiles"}) {
      const Json* stored = file.Find(field);
      const Json* held = inMemory.Find(field);
      if (!stored || !held || *stored != *held)
        fields +=
            Format(" {} (saved {}, in memory {})", field, stored ? stored->Dump().substr(0, 300) : "none",
                   held ? held->Dump().substr(0, 300) : "none");
    }
    if (!fields.empty()) Fault("a quit lost what had not been saved:" + fields);
  }

  // --- Doing and telling ---

  Json Do(const std::string& line, std::string_view what = {}) {
    Remember(what.empty() ? line : Format("{} ({})", line, what));
    return pilot_->Execute(line);
  }

  template <class Action>
  void Perform(const std::string& what, const Action& action) {
    Remember(what);
    try {
      action();
    } catch (const std::exception&) {
      // A touch that finds nothing to touch is part of the play.
    }
  }

  void Remember(const std::string& line) {
    Tell(line);
    recent_.push_back(Format("{}: {}", result_.touches, line));
    if (recent_.size() > kRemembered) recent_.pop_front();
  }

  void Tell(const std::string& line) const {
    if (options_.log) options_.log(Format("{:>7} {}", result_.touches, line));
  }

  void Fault(const std::string& what) {
    std::string told = Format("seed {}, touch {}: {}; last:", options_.seed, result_.touches, what);
    for (const std::string& line : recent_) told += "\n    " + line;
    Tell("FAULT " + what);
    if (result_.faults.empty() && !options_.shotAtFault.empty() && pilot_)
      pilot_->Execute("shot " + options_.shotAtFault.string());
    result_.faults.push_back(std::move(told));
  }

  MonkeyOptions options_;
  Random random_;
  std::optional<Pilot> pilot_;
  MonkeyResult result_;
  std::deque<std::string> recent_;
  int errors_;  // logged before this game, or found since
  double played_ = 0;
};

}  // namespace

MonkeyResult RunMonkey(const MonkeyOptions& options) { return Monkey(options).Run(); }

MonkeyProfile LoadMonkeyProfile(const std::string& kind) {
  if (kind == "new") return {.name = kind};
  const bool made = kind == "middle" || kind == "late";
  MonkeyProfile profile{
      .name = made ? kind : "file",
      .members = ReadJsonFile(made ? AssetsFolder().parent_path() / "monkey-profiles" / (kind + ".json")
                                   : std::filesystem::path(kind))};
  // The game goes on a minute after the last box was filled, as its player comes back to it.
  if (const Json* filled = profile.members->Find("lastFillBoxTime")) {
    const Ticks ticks = std::stoll(filled->kind() == Json::Kind::String ? filled->string() : filled->Dump());
    if (ticks > 0) profile.now = ticks + 60 * kTicksPerSecond;
  }
  return profile;
}
