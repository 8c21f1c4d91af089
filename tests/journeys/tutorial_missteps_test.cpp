// The tutorial's lessons played by a new player who touches what the lesson does not ask for, and by one
// whose game is killed at the start, in the middle and at the end of a lesson: each lesson goes on, or begins
// again, and ends with what a player who made no mistake has, nothing lost and nothing doubled.

#include "battle/scene/battle_manager.h"
#include "buildings/panel/building_panel.h"
#include "data/profile/tutor_flags.h"
#include "engine/core/date_time.h"
#include "engine/core/screen.h"
#include "engine/ui/inspection.h"
#include "journeys/home_board.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using testing::IsEmpty;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }
int Step() { return Profile().introStep; }
bool AtHome() { return world().sceneName() == "MainGame" && DragBlockManager::instance; }
// How many items of that template key the board holds.
int Count(int templateKey) {
  return static_cast<int>(std::ranges::count_if(
      Profile().gridMap, [templateKey](const auto& at) { return at.second == templateKey; }));
}
bool StoryTold() { return GX_DialogStory::instance && GX_DialogStory::instance->currentDialog; }

// What must be neither lost nor doubled: the items on the board and on the ship by template key, the purse,
// the boxes, the heroes' levels and the step.
struct Ledger {
  std::map<int, int> board, ship, heroes;
  int coins = 0, gems = 0, boxes = 0, step = 0;
  bool operator==(const Ledger&) const = default;
};
void PrintTo(const Ledger& ledger, std::ostream* out) {
  const auto print = [out](const char* name, const std::map<int, int>& counts) {
    *out << name << " {";
    for (const auto& [key, count] : counts) *out << " " << key << ": " << count;
    *out << " } ";
  };
  print("board", ledger.board);
  print("ship", ledger.ship);
  print("heroes", ledger.heroes);
  *out << "coins " << ledger.coins << " gems " << ledger.gems << " boxes " << ledger.boxes << " step "
       << ledger.step;
}
Ledger Take() {
  const UserProfile& profile = Profile();
  Ledger ledger{.coins = profile.userCoin,
                .gems = profile.userGem,
                .boxes = profile.normalBox,
                .step = profile.introStep};
  for (const auto& [at, key] : profile.gridMap) ++ledger.board[key];
  for (const auto& [key, count] : profile.templootMap) ledger.ship[key] += count;
  for (const auto& [key, status] : profile.heroStatusMap) ledger.heroes[key] = status.level;
  return ledger;
}

// A touch that fails is a fault of the table, or of the game.
void Do(Pilot& pilot, std::string_view line) {
  const Json answer = pilot.Execute(line);
  if (!answer.at("ok").boolean()) throw std::runtime_error(Format("{}: {}", line, answer.Dump()));
}

// The first tile seen that holds what is wanted, as "x z".
std::string TileOf(const Pilot& pilot, const std::function<bool(int)>& wanted) {
  const Json board = pilot.Board();
  for (const Json& tile : board.array()) {
    if (wanted(static_cast<int>(tile.at("item").integer())))
      return Format("{} {}", tile.at("x").integer(), tile.at("z").integer());
  }
  throw std::runtime_error("the board shows nothing of the kind");
}
std::string Item(const Pilot& pilot, int templateKey) {
  return TileOf(pilot, [templateKey](int key) { return key == templateKey; });
}
std::string Building(const Pilot& pilot, ItemType building) {
  return TileOf(pilot, [building](int key) { return key / 10 == static_cast<int>(building); });
}
// The first free tile, in the order that the tiles joined the board.
std::string FreeTile(const Pilot& pilot) {
  return TileOf(pilot, [](int key) { return key == 0; });
}
std::string Second(const Pilot& pilot, int templateKey) {
  int seen = 0;
  return TileOf(pilot, [&](int key) { return key == templateKey && ++seen == 2; });
}

// A wrong thing that a new player does, once the lesson has come to `when`.
struct Misstep {
  const char* what;
  bool (*when)(Pilot&);
  void (*touch)(Pilot&);
  // A touch that also does what the lesson asks is judged by the lesson's end alone; any other leaves the
  // step and the ledger as they were.
  bool doesTheLesson = false;
};

// Where a lesson waits.
bool Now(Pilot&) { return true; }
bool Pressing(Pilot& pilot) {
  const Json hand = pilot.Hand();
  return !hand.isNull() && hand.at("in").string() == "interface";
}
bool OnTheBoard(Pilot& pilot) {
  const Json hand = pilot.Hand();
  return !hand.isNull() && hand.at("in").string() == "world";
}
bool Dragging(Pilot& pilot) {
  const Json hand = pilot.Hand();
  return !hand.isNull() && hand.Find("from");
}
bool Drawing(Pilot& pilot) { return pilot.CanTap("Draw"); }
bool Revealed(Pilot& pilot) { return pilot.CanTap("Confirm"); }
bool Aboard(Pilot& pilot) { return pilot.CanTap("GoButton"); }
bool Titled(Pilot& pilot) { return pilot.CanTap("NextButton"); }
bool Naming(Pilot& pilot) { return pilot.CanTap("Submit"); }
bool Named(Pilot& pilot) { return pilot.CanTap("OKButton"); }
bool InBattle(Pilot& pilot) {
  if (!KY_BattleManager::instance) return false;
  const Json field = pilot.Field();
  return std::ranges::any_of(field.at("landing").array(),
                             [](const Json& point) { return !point.at("at").isNull(); });
}
bool Result(Pilot& pilot) { return pilot.CanTap("HomeButton"); }

void Popup(Pilot& pilot, std::string_view open, std::string_view close) {
  Do(pilot, open);
  Do(pilot, "wait 1");
  Do(pilot, Format("tap {}", close));
}
void TapCastle(Pilot& pilot) { Do(pilot, "tap-tile " + Building(pilot, ItemType::Castle)); }
void TapShip(Pilot& pilot) { Do(pilot, "tap-tile " + Building(pilot, ItemType::Ship)); }
void TapAway(Pilot& pilot) { Do(pilot, "tap-tile " + FreeTile(pilot)); }
// The sea at the lower left, below whatever button the HUD shows there.
void TapSea(Pilot& pilot) {
  for (const int y : {930, 840, 760}) {
    const Vec2 spot(30, static_cast<float>(screen().height() - y));
    if (std::ranges::none_of(VisibleControls(),
                             [&](const VisibleControl& control) { return control.rect.Contains(spot); }))
      return Do(pilot, Format("tap-at 30 {}", y));
  }
  ADD_FAILURE() << "no sea to touch at the lower left";
}
void HeroPanel(Pilot& pilot) {
  Popup(pilot, "tap-tile " + TileOf(pilot, ItemKeys::CheckIfHero), "CloseButton");
}
// The sea at the lower left, where an isle still to come shows its bonus items: the next touch still reaches
// the hero.
void SeaThenHero(Pilot& pilot) {
  TapSea(pilot);
  HeroPanel(pilot);
}
void LevelPopup(Pilot& pilot) { Popup(pilot, "tap LevelButton", "CloseButton"); }
void PowerPopup(Pilot& pilot) { Popup(pilot, "tap Power", "CloseButton"); }
void Drag(Pilot& pilot, const std::string& from, const std::string& to) {
  Do(pilot, Format("drag {} {}", from, to));
}
// Two taps on a button, the second where it stood.
void TapTwice(Pilot& pilot, std::string_view button) {
  const Json answer = pilot.Execute("ui");
  for (const Json& control : answer.at("controls").array()) {
    if (control.at("name").string() != button) continue;
    const Json::Array& rect = control.at("rect").array();
    const std::string at =
        Format("{} {}", rect[0].integer() + rect[2].integer() / 2, rect[1].integer() + rect[3].integer() / 2);
    Do(pilot, "tap-at " + at);
    Do(pilot, "tap-at " + at);
    return;
  }
  throw std::runtime_error(Format("no {} to tap twice", button));
}
std::string Hero(const Pilot& pilot) { return TileOf(pilot, ItemKeys::CheckIfHero); }
std::string Castle(const Pilot& pilot) { return Building(pilot, ItemType::Castle); }
void TapTheHand(Pilot& pilot) {
  const Json hand = pilot.Hand();
  Do(pilot, Format("tap-at {} {}", hand.at("at").array()[0].integer(), hand.at("at").array()[1].integer()));
}
// Once the lessons are over, what the castle, the ship and the HUD's buttons open, closed again.
void CastlePanel(Pilot& pilot) { Popup(pilot, "tap-tile " + Castle(pilot), "CloseButton"); }
void ShipScreen(Pilot& pilot) { Popup(pilot, "tap-tile " + Building(pilot, ItemType::Ship), "CloseButton"); }
void RaidScreen(Pilot& pilot) { Popup(pilot, "tap Face", "CloseButton"); }
void Help(Pilot& pilot) { Popup(pilot, "tap HelpButton", "CloseButton"); }
void SellMode(Pilot& pilot) { Popup(pilot, "tap SellButton", "SellDoneButton"); }

// The game killed once the lesson has come to `when`.
struct Cut {
  const char* name;
  bool (*when)(Pilot&);
  int resumesAt;
  bool story;        // the step that the game resumes at tells its story again
  double after = 0;  // seconds played on before the kill
  // The kill comes before what the lesson rolls is kept, so the game rolls it again: it ends as a flawless
  // game begun on the restart's clock does.
  bool rollsAgain = false;
};

struct Lesson {
  const char* name;
  int step, next;
  const char* profile;  // a saved game to begin from, or none for a new game
  std::vector<Misstep> missteps;
  std::vector<Cut> cuts;
  // What the lesson must leave behind once it is over, beside the ledger.
  void (*afterwards)(Pilot&) = nullptr;
};
void PrintTo(const Lesson& lesson, std::ostream* out) { *out << lesson.name; }

// Where the tutorial has handed over to the building panel: the barrack stands, and the farm's site waits
// with the wood and the tool that it asks for on the board.
constexpr const char* kFarmSite = R"({
  "introStep": 14, "upgradeBuildingStep": 4, "userCoin": 4970, "userGem": 2000, "normalBox": 40,
  "unlockedTiles": 36, "initialCharacter": 70002, "playerName": "Mossbell",
  "itemStatusMap": {"801": {"itemId": 801, "level": 1}, "804": {"itemId": 804, "level": 1},
                    "806": {"itemId": 806, "level": 1}, "808": {"itemId": 808, "level": 1}},
  "heroStatusMap": {"70002": {"itemId": 70002, "level": 2}},
  "gridMap": {"10050998": 8011, "10000998": 8081, "10011001": 8041, "10000994": 8061, "9980998": 8020,
              "10051001": 70002, "10031000": 10036, "10030998": 10036, "10040999": 10035, "10020999": 10035,
              "10041000": 10035, "10040998": 10035, "10031002": 10035, "10041002": 10034, "10020998": 14022,
              "10041001": 14002, "10040997": 14032, "10021001": 14003}})";

// The castle has just reached level 3, which opens the mine cave; the hero and two troops stand ready.
constexpr const char* kCave = R"({
  "introStep": 19, "upgradeBuildingStep": 11, "userLevel": 4, "userCoin": 5000, "userGem": 2000,
  "normalBox": 40, "unlockedTiles": 54, "initialCharacter": 70002, "playerName": "Mossbell",
  "itemStatusMap": {"801": {"itemId": 801, "level": 3}, "802": {"itemId": 802, "level": 2},
                    "804": {"itemId": 804, "level": 2}, "806": {"itemId": 806, "level": 2},
                    "808": {"itemId": 808, "level": 2}},
  "heroStatusMap": {"70002": {"itemId": 70002, "level": 2}},
  "gridMap": {"10050998": 8013, "10000998": 8082, "10011001": 8042, "10000994": 8062, "9980998": 8022,
              "10051001": 70002, "10030999": 12502, "10020999": 12503}})";

// Once the cave's lesson is over, the next panel opens as any other does: its rock row does not flash.
void PanelsAsEver(Pilot& pilot) {
  Do(pilot, "pan " + Building(pilot, ItemType::Barrack));
  Do(pilot, "tap Closed");
  Do(pilot, "wait 1");
  const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance();
  ASSERT_TRUE(panel && panel->resGroup_1 && panel->resGroup_2);
  EXPECT_TRUE(panel->resGroup_2->background->color == panel->resGroup_1->background->color)
      << "the rock row flashes as in the lesson";
}

const Lesson kLessons[] = {
    {.name = "FirstDraw",
     .step = 0,
     .next = 9,
     .missteps = {{"the sea", Drawing, TapSea},
                  {"where the hidden HUD's buttons stand", Drawing,
                   [](Pilot& pilot) {
                     for (const char* at : {"30 30", "480 36", "270 880"}) Do(pilot, Format("tap-at {}", at));
                   }},
                  {"a draw again without the gems for it", Revealed,
                   [](Pilot& pilot) { Do(pilot, "tap Again"); }}},
     .cuts = {{"at the draw", Drawing, 0, false, 0, true},
              {"at the reveal", Revealed, 0, false, 0, true},
              {"once the hero is chosen", [](Pilot&) { return Step() > 0; }, 9, false}}},
    {.name = "Boxes",
     .step = 9,
     .next = 10,
     .missteps =
         {{"the castle", Pressing, TapCastle},
          {"the ship", Pressing, TapShip},
          {"the sea, then the hero", Pressing, SeaThenHero},
          {"the level's popup", Pressing, LevelPopup},
          {"the power's popup", Pressing, PowerPopup},
          {"the gems' button", Pressing, [](Pilot& pilot) { Popup(pilot, "tap AddGemButton", "CloseButton"); }},
          {"a box tapped as it lands", Pressing,
           [](Pilot& pilot) {
             Do(pilot, "tap DropBoxButton");
             Do(pilot, "tap-tile " + Item(pilot, ItemKeys::GeneratePrefabKey(ItemType::Box, 1)));
           },
           true},
          {"a tile away from the hand", Dragging, TapAway},
          {"a part onto an empty tile", Dragging,
           [](Pilot& pilot) { Drag(pilot, Item(pilot, 11011), FreeTile(pilot)); }},
          {"a part onto another part", Dragging,
           [](Pilot& pilot) { Drag(pilot, Item(pilot, 11011), Second(pilot, 11011)); }},
          {"a part onto the castle", Dragging,
           [](Pilot& pilot) { Drag(pilot, Item(pilot, 11011), Castle(pilot)); }},
          {"a villager onto the hero", Dragging,
           [](Pilot& pilot) { Drag(pilot, Item(pilot, 12001), Hero(pilot)); }},
          {"a villager onto another", Dragging,
           [](Pilot& pilot) { Drag(pilot, Item(pilot, 12001), Second(pilot, 12001)); }}},
     .cuts = {{"at the drop-box button", Now, 9, false},
              {"after two recipes", [](Pilot&) { return Count(12501) == 2; }, 9, false},
              {"once the recipes are merged", [](Pilot&) { return Step() == 10; }, 10, true}}},
    {.name = "Raid",
     .step = 10,
     .next = 11,
     .missteps = {{"the castle", Pressing, TapCastle},
                  {"the ship", Pressing, TapShip},
                  {"the sea, then the hero", Pressing, SeaThenHero},
                  {"a fighter onto another", Pressing,
                   [](Pilot& pilot) { Drag(pilot, Item(pilot, 12502), Item(pilot, 12501)); }},
                  {"a fighter onto the castle", Pressing,
                   [](Pilot& pilot) { Drag(pilot, Item(pilot, 12501), Castle(pilot)); }},
                  {"a fighter taken off the ship", Aboard,
                   [](Pilot& pilot) { Do(pilot, "tap Troops/Slot1"); }},
                  {"Go with a fighter missing", Aboard, [](Pilot& pilot) { Do(pilot, "tap GoButton"); }}},
     .cuts = {{"at its story", Now, 10, true},
              {"in the battle", InBattle, 10, true},
              {"home with the loot", [](Pilot&) { return Step() == 11 && AtHome(); }, 11, true}}},
    {.name = "Souls",
     .step = 11,
     .next = 12,
     .missteps = {{"a soul onto the hero", Dragging,
                   [](Pilot& pilot) { Drag(pilot, Item(pilot, 10061), Hero(pilot)); }},
                  {"a soul onto an unlike one", Dragging,
                   [](Pilot& pilot) { Drag(pilot, Item(pilot, 10061), Item(pilot, 10062)); }},
                  {"a soul onto the castle", Dragging,
                   [](Pilot& pilot) { Drag(pilot, Item(pilot, 10061), Castle(pilot)); }},
                  {"a tile away from the hand", Dragging, TapAway},
                  {"the sea, then the hero", Dragging, SeaThenHero},
                  {"the level's popup", Dragging, LevelPopup},
                  {"a fighter moved once the hero's bar is full", Pressing,
                   [](Pilot& pilot) { Drag(pilot, Item(pilot, 12501), FreeTile(pilot)); }}},
     .cuts = {{"at its story", Now, 11, true},
              {"after the first merge", [](Pilot&) { return Count(10061) == 0; }, 11, true},
              {"once the hero has risen", [](Pilot&) { return Step() == 12; }, 12, true}}},
    {.name = "Gift",
     .step = 12,
     .next = 13,
     .missteps = {{"the sea under the hero's title", Titled, TapSea},
                  {"beside the gift", Naming, [](Pilot& pilot) { Do(pilot, "tap-at 270 120"); }},
                  {"the name given twice", Naming,
                   [](Pilot& pilot) { TapTwice(pilot, "Submit"); },
                   true},
                  {"the gift taken twice", Named,
                   [](Pilot& pilot) { TapTwice(pilot, "OKButton"); },
                   true}},
     .cuts = {{"at its story", Now, 12, true},
              {"once named", Named, 12, true},
              {"once the gift has come", [](Pilot&) { return Step() == 13; }, 13, false, 5}}},
    {.name = "Farm",
     .step = 15,
     .next = 16,
     .profile = kFarmSite,
     .missteps = {{"the castle", OnTheBoard, CastlePanel},
                  {"the ship", OnTheBoard, ShipScreen},
                  {"the raid's button", OnTheBoard, RaidScreen},
                  {"the shop", OnTheBoard, [](Pilot& pilot) { Popup(pilot, "tap ShopButton", "CloseButton"); }},
                  {"the settings", OnTheBoard,
                   [](Pilot& pilot) { Popup(pilot, "tap SettingsButton", "CloseButton"); }},
                  {"the help", OnTheBoard, Help},
                  {"the sell mode", OnTheBoard, SellMode},
                  {"the sea, then the hero", OnTheBoard, SeaThenHero},
                  {"a tile away from the hand", OnTheBoard, TapAway},
                  {"wood onto an empty tile", OnTheBoard,
                   [](Pilot& pilot) { Drag(pilot, Item(pilot, 10035), FreeTile(pilot)); }},
                  {"wood onto a tool", OnTheBoard,
                   [](Pilot& pilot) { Drag(pilot, Item(pilot, 10035), Item(pilot, 14022)); }},
                  {"a tool onto the farm", OnTheBoard,
                   [](Pilot& pilot) { Drag(pilot, Item(pilot, 14032), Building(pilot, ItemType::Farm)); }}},
     .cuts = {{"at its story", Now, 15, true},
              {"with the hand on the farm", OnTheBoard, 15, true},
              {"once the coins are in", [](Pilot&) { return Step() == 16; }, 16, false}}},
    {.name = "Cave",
     .step = 19,
     .next = 20,
     .profile = kCave,
     .missteps = {{"the castle", Pressing, CastlePanel},
                  {"the sea, then the hero", Pressing, SeaThenHero},
                  {"the panel opened and closed", Pressing,
                   [](Pilot& pilot) { Popup(pilot, "tap Closed", "Close"); }},
                  {"the mine left at once", OnTheBoard,
                   [](Pilot& pilot) {
                     TapTheHand(pilot);
                     Do(pilot, "wait 1");
                     Do(pilot, "tap CloseButton");
                   }}},
     .cuts = {{"at its story", Now, 19, true, 0, true},
              {"at the mine's screen", Aboard, 19, true, 0, true},
              {"at the mine's result", Result, 20, true}},
     .afterwards = PanelsAsEver},
};

// The buttons that a lesson leaves to stand on their own, with no hand on them.
constexpr const char* kButtons[] = {"Draw",        "Confirm", "NextButton", "NewRecipeButton",
                                    "BarrackExit", "Submit",  "OKButton",   "ExitButton"};

// Whether the game shows what to do: a story, the hand, a button standing alone, or once the lessons are
// over the building panel's badge.
bool Shows(const Pilot& pilot) {
  return StoryTold() || !pilot.Hand().isNull() ||
         std::ranges::any_of(kButtons, [&](const char* button) { return pilot.CanTap(button); }) ||
         (Step() >= TutorFlags::FinishTutorialStep && pilot.CanTap("Closed"));
}

class TutorialMisstepsTest : public JourneyTest, public testing::WithParamInterface<Lesson> {
 protected:
  static std::string At(const Json& point) {
    return Format("{} {}", point.array()[0].integer(), point.array()[1].integer());
  }
  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; !done(); waited += 0.25) {
      if (waited >= seconds) return false;
      pilot->Wait(0.25);
    }
    return true;
  }

  // One thing that the game asks for, done: the story read on, the battle fought, a button that stands alone,
  // or a press or a drag where the hand shows it. False when nothing is asked.
  bool Advance() {
    if (StoryTold()) {
      TapThroughStory();
      return true;
    }
    if (KY_BattleManager::instance) return Fight();
    for (const char* button : kButtons) {
      if (!pilot->CanTap(button)) continue;
      Do(*pilot, Format("tap {}", button));
      pilot->Wait(2);
      return true;
    }
    const Json hand = pilot->Hand();
    if (hand.isNull() || hand.at("at").isNull()) return false;
    const Json* from = hand.Find("from");
    const Json* to = hand.Find("to");
    if (from && to && !from->isNull() && !to->isNull()) {
      Do(*pilot, Format("swipe {} {}", At(*from), At(*to)));
    } else {
      Do(*pilot, Format("tap-at {}", At(hand.at("at"))));
    }
    pilot->Wait(1);
    return true;
  }
  // Lands a unit on the first landing point shown; once the result shows, goes home.
  bool Fight() {
    if (pilot->CanTap("HomeButton")) {
      Do(*pilot, "tap HomeButton");
      return WaitUntil(AtHome, 10) && (pilot->Wait(1), true);
    }
    const Json field = pilot->Field();
    for (const Json& point : field.at("landing").array()) {
      if (point.at("at").isNull()) continue;
      Do(*pilot, Format("tap-at {}", At(point.at("at"))));
      break;
    }
    pilot->Wait(2);
    return true;
  }
  // Plays on until `done`; fails when the game shows nothing to do for a while.
  void PlayTo(const std::function<bool()>& done, std::string_view what) {
    for (int action = 0, idle = 0; !done(); ++action) {
      ASSERT_LT(action, 200) << what << " is never reached";
      if (Advance()) {
        idle = 0;
        continue;
      }
      ASSERT_LT(++idle, 20) << "nothing shows what to do at step " << Step() << " on the way to " << what;
      pilot->Wait(0.5);
    }
  }

  // The farm's step of the building panel, its rows filled from the board and committed.
  void BuildTheFarm() {
    Do(*pilot, "tap Closed");
    Do(*pilot, "wait 0.5");
    for (const char* row : {"Wood", "Rock", "Item"}) {
      const std::string green = Format("Rows/{}/Fill/Green", row);
      for (int press = 0; press < 10 && pilot->CanTap(green); ++press) {
        Do(*pilot, "tap " + green);
        Do(*pilot, "wait 1.1");
      }
    }
    Do(*pilot, "tap UpgradeButton");
  }

  // A new game, or the lesson's saved one, played to where the lesson begins.
  void Reach(const Lesson& lesson, Ticks now = ScriptedHost::DefaultStart()) {
    if (lesson.profile) {
      Start({.now = now, .profile = Json::Parse(lesson.profile)});
      pilot->Wait(1);
    } else {
      Start({.now = now});
    }
    if (Step() == TutorFlags::FinishFirstBarrack) {
      ASSERT_NO_FATAL_FAILURE(BuildTheFarm());
    }
    ASSERT_NO_FATAL_FAILURE(
        PlayTo([&] { return Step() == lesson.step && AtHome() && Shows(*pilot); }, "the lesson's start"));
  }
  // Until nothing more comes onto the board, flies or rises with a tile, for a few seconds.
  void Settle() {
    Ledger last = Take();
    for (double still = 0, waited = 0; still < 5 && waited < 30; waited += 0.5) {
      pilot->Wait(0.5);
      const Ledger now = Take();
      still = now == last && AtHome() ? still + 0.5 : 0;
      last = now;
    }
  }
  void Finish(const Lesson& lesson) {
    ASSERT_NO_FATAL_FAILURE(
        PlayTo([&] { return Step() >= lesson.next && AtHome() && !StoryTold(); }, "the lesson's end"));
    Settle();
    EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
  }

  // What a player who made no mistake has at the lesson's end; the home is emptied for the next game.
  Ledger Flawless(const Lesson& lesson, Ticks now = ScriptedHost::DefaultStart()) {
    Reach(lesson, now);
    Finish(lesson);
    const Ledger ledger = Take();
    EmptyHome();
    return ledger;
  }
  void EmptyHome() {
    pilot.reset();
    for (const auto& entry : std::filesystem::directory_iterator(home.path()))
      std::filesystem::remove_all(entry.path());
  }

  // The game killed with no chance to save, and started again on the same home a little later, on the next
  // whole minute. Returns that clock.
  Ticks Restart() {
    const Ticks now = pilot->host().UtcNow();
    const Ticks minute = 60 * kTicksPerSecond;
    const Ticks restart = (now / minute + 1) * minute;
    pilot.reset();
    Start({.now = restart});
    return restart;
  }
};

TEST_P(TutorialMisstepsTest, WrongTouchesLoseNothingAndTheHandStillLeadsToTheLessonsEnd) {
  const Lesson& lesson = GetParam();
  const Ledger flawless = Flawless(lesson);
  ASSERT_NO_FATAL_FAILURE(Reach(lesson));
  for (const Misstep& misstep : lesson.missteps) {
    SCOPED_TRACE(misstep.what);
    ASSERT_NO_FATAL_FAILURE(PlayTo([&] { return misstep.when(*pilot); }, misstep.what));
    const Ledger before = Take();
    misstep.touch(*pilot);
    pilot->Wait(1.5);
    if (!misstep.doesTheLesson) {
      EXPECT_EQ(Take(), before);
    }
  }
  ASSERT_NO_FATAL_FAILURE(Finish(lesson));
  EXPECT_EQ(Take(), flawless);
  if (lesson.afterwards) lesson.afterwards(*pilot);
}

TEST_P(TutorialMisstepsTest, AGameKilledAtTheStartInTheMiddleOrAtTheEndResumesTheLessonAndFinishesIt) {
  const Lesson& lesson = GetParam();
  const Ledger flawless = Flawless(lesson);
  for (const Cut& cut : lesson.cuts) {
    SCOPED_TRACE(cut.name);
    ASSERT_NO_FATAL_FAILURE(Reach(lesson));
    ASSERT_NO_FATAL_FAILURE(PlayTo([&] { return cut.when(*pilot); }, cut.name));
    pilot->Wait(cut.after);
    const Ticks restart = Restart();
    ASSERT_TRUE(WaitUntil([&] { return AtHome() && Shows(*pilot); }, 5))
        << "the restarted game shows what to do";
    EXPECT_EQ(Step(), cut.resumesAt);
    EXPECT_EQ(StoryTold(), cut.story);
    ASSERT_NO_FATAL_FAILURE(Finish(lesson));
    const Ledger resumed = Take();
    EmptyHome();
    EXPECT_EQ(resumed, cut.rollsAgain ? Flawless(lesson, restart) : flawless);
  }
}

INSTANTIATE_TEST_SUITE_P(EachLesson, TutorialMisstepsTest, testing::ValuesIn(kLessons),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
