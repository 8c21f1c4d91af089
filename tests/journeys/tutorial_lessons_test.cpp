// The lessons after the first ones, each from a saved game where it begins, played by what the hand shows on
// each screen shape.

#include "battle/prepare/ready_go.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_sets.h"
#include "board/items/drag_block.h"
#include "buildings/panel/building_panel.h"
#include "data/vocabulary/counter_ids.h"
#include "engine/core/date_time.h"
#include "engine/host/scripted_host.h"
#include "engine/render/camera.h"
#include "journeys/tutorial_hands.h"
#include "meta/draws/buy_chest.h"

namespace {

using namespace engine;
using tutorial_hands::At;
using tutorial_hands::Point;
using tutorial_hands::Shape;

// The castle, the ship, the pier and the barrack at level 1, the farm just built: the lesson shows where its
// coins are collected.
constexpr const char* kFarmBuilt = R"({
  "introStep": 15, "upgradeBuildingStep": 5, "userCoin": 4940, "userGem": 2000, "unlockedTiles": 36,
  "itemStatusMap": {"801": {"itemId": 801, "level": 1}, "802": {"itemId": 802, "level": 1},
                    "804": {"itemId": 804, "level": 1}, "806": {"itemId": 806, "level": 1},
                    "808": {"itemId": 808, "level": 1}},
  "gridMap": {"10050998": 8011, "10000998": 8081, "10011001": 8041, "10000994": 8061, "9980998": 8021}})";

// The castle just raised to level 3: the lesson of the mine cave, whose rock the next steps want.
constexpr const char* kCastleAtThree = R"({
  "introStep": 19, "upgradeBuildingStep": 11, "userCoin": 4520, "userGem": 1962, "unlockedTiles": 54,
  "userLevel": 3,
  "itemStatusMap": {"801": {"itemId": 801, "level": 3}, "802": {"itemId": 802, "level": 2},
                    "804": {"itemId": 804, "level": 2}, "806": {"itemId": 806, "level": 2},
                    "808": {"itemId": 808, "level": 2}},
  "gridMap": {"10050998": 8013, "10000998": 8082, "10011001": 8042, "10000994": 8062, "9980998": 8022}})";

// Back from the mine cave, with the first hero on the board: the lesson shows the first treasure box, which
// has tiles enough to open. Its piece of equipment is the first drawn, and the lesson that puts it on the
// hero follows.
constexpr const char* kTreasureOpen = R"({
  "introStep": 20, "upgradeBuildingStep": 12, "userCoin": 4520, "userGem": 1962, "unlockedTiles": 71,
  "userLevel": 3,
  "itemStatusMap": {"801": {"itemId": 801, "level": 3}, "802": {"itemId": 802, "level": 2},
                    "804": {"itemId": 804, "level": 2}, "806": {"itemId": 806, "level": 2},
                    "807": {"itemId": 807, "level": 1}, "808": {"itemId": 808, "level": 2}},
  "heroStatusMap": {"70002": {"itemId": 70002, "level": 2}},
  "gridMap": {"10050998": 8013, "10000998": 8082, "10011001": 8042, "10000994": 8062, "9980998": 8022,
              "10051001": 70002}})";

class TutorialLessonsTest;

// The farm's coins have been growing for an hour, as they do from its building on.
Json FarmBuilt() {
  Json saved = Json::Parse(kFarmBuilt);
  saved["userCountDown"] = Json{{std::to_string(static_cast<int>(KY_CountItem::Building_Farm_CollectCoin)),
                                 std::to_string(ScriptedHost::DefaultStart() - 3600 * kTicksPerSecond)}};
  return saved;
}
Json CastleAtThree() { return Json::Parse(kCastleAtThree); }
Json TreasureOpen() { return Json::Parse(kTreasureOpen); }

struct Lesson {
  const char* name;
  Json (*saved)();
  void (TutorialLessonsTest::*play)();
};
void PrintTo(const Lesson& lesson, std::ostream* out) { *out << lesson.name; }

class TutorialLessonsTest : public tutorial_hands::HandTest,
                            public testing::WithParamInterface<std::tuple<Shape, Lesson>> {
 protected:
  // The hand that shows once the story has ended and the camera has come to what the hand is on.
  Json Shown() {
    TapThroughStory();
    pilot->Wait(0.5);
    const Json hand = Hand();
    if (hand.isNull()) ADD_FAILURE() << "no hand shows at step " << Step();
    return hand;
  }
  static Vec2 Engine(const Json& at) { return {Point(at).x, screen().height() - Point(at).y}; }
  // What a finger at the point takes: a control, or else the board's item.
  static Ref<Object> Touched(const Json& at) {
    if (const Ref<Object> control = PressReceiver(Engine(at))) return control;
    const Ref<Pickable> item =
        BoardPicking::instance ? BoardPicking::instance->PickableAt(Engine(at)) : nullptr;
    return item ? Ref<Object>(&item->object()) : nullptr;
  }
  void ExpectOn(const Json& at, const Object& target) {
    const Ref<Object> touched = Touched(at);
    EXPECT_TRUE(touched && touched->IsWithin(target))
        << "(" << At(at) << ") reaches " << (touched ? touched->path() : "nothing") << ", not "
        << target.path();
  }
  void Press(const Json& at) {
    pilot->Execute(Format("tap-at {}", At(at)));
    pilot->Wait(1);
  }

 public:  // the lessons, for the table
  void FarmCoins() {
    const Ref<DragBlock> farm = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Farm);
    ASSERT_TRUE(farm);
    const Json hand = Shown();
    ASSERT_FALSE(hand.isNull());
    ExpectOn(hand.at("at"), farm->object());
    Press(hand.at("at"));
    EXPECT_EQ(Step(), 16) << "the farm's coins are collected";
  }

  void MineCave() {
    const Json start = Shown();
    ASSERT_FALSE(start.isNull());
    const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance();
    ASSERT_TRUE(panel && panel->clickStartButton);
    ExpectOn(start.at("at"), *panel->clickStartButton);
    Press(start.at("at"));
    ASSERT_TRUE(WaitFor([this] { return pilot->CanTap("Rock/Info"); }, 2)) << "the rock row's info button";
    pilot->Tap("Rock/Info");
    pilot->Wait(1);
    const Ref<DragBlock> cave = DragBlockManager::mineCave;
    ASSERT_TRUE(cave);
    const Json onCave = Shown();
    ASSERT_FALSE(onCave.isNull());
    ExpectOn(onCave.at("at"), cave->object());
    Press(onCave.at("at"));
    EXPECT_TRUE(WaitFor([this] { return pilot->CanTap("GoButton"); }, 2)) << "the pre-battle screen";
    EXPECT_EQ(KY_ReadyGoBattleManager::GetStartFrom(), static_cast<int>(ItemType::MineCave));
  }

  void Equipment() {
    TapThroughStory();
    const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
    ASSERT_TRUE(islands && islands->firstTreasureBox);
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    const Vec2 box = Vec2(camera->WorldToScreen(islands->firstTreasureBox->transform().position()));
    pilot->TapAt({box.x, screen().height() - box.y});
    ASSERT_TRUE(WaitFor([this] { return pilot->CanTap("Confirm"); }, 10)) << "the box's reveal";
    pilot->Tap("Confirm");
    pilot->Wait(4);
    const Ref<DragBlock> hero = DragBlockManager::GetTargetHeroOrBuilding(ItemType::MagicianCat);
    ASSERT_TRUE(hero);
    const Json hand = Shown();
    ASSERT_FALSE(hand.isNull());
    ASSERT_TRUE(hand.Find("from") && hand.Find("to")) << "a drag";
    ASSERT_FALSE(KY_BuyChest::lastDrawItems.empty());
    const Ref<DragBlock> piece =
        DragBlockManager::FindHeroItemById(KY_BuyChest::lastDrawItems.front().itemId);
    ASSERT_TRUE(piece) << "ashore";
    ExpectOn(hand.at("from"), piece->object());
    ExpectOn(hand.at("to"), hero->object());
    pilot->Execute(Format("swipe {} {}", At(hand.at("from")), At(hand.at("to"))));
    pilot->Wait(1);
    const GameItemStatus& worn = SaveDataManager::GetProfile().heroStatusMap.at(70002);
    EXPECT_NE(worn.weapon + worn.wearing + worn.accessory, 0) << "the piece is on the hero";
  }
};

TEST_P(TutorialLessonsTest, TheHandShowsOnScreenWhatEndsTheLesson) {
  const auto& [shape, lesson] = GetParam();
  Start({.width = shape.width, .height = shape.height, .profile = lesson.saved()});
  pilot->Wait(2);
  (this->*lesson.play)();
}

INSTANTIATE_TEST_SUITE_P(
    EachShape, TutorialLessonsTest,
    testing::Combine(testing::ValuesIn(tutorial_hands::kShapes),
                     testing::Values(Lesson{"Farm", FarmBuilt, &TutorialLessonsTest::FarmCoins},
                                     Lesson{"Cave", CastleAtThree, &TutorialLessonsTest::MineCave},
                                     Lesson{"Equipment", TreasureOpen, &TutorialLessonsTest::Equipment})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
