/*
 * Plays the farm, the lumber mill, the magic tower and the barrack's wheel through the pilot's
 * text lines, and checks what the player gains and what reaches the disk. Each test starts from a
 * profile given as JSON, which fixes levels and progress before the first touch. A touch is
 * followed by a wait, then by a look at the screen, the profile in memory or the copy that saved()
 * reads back. Later checks count on the stock, popup or dial position that earlier steps left.
 */
#include "journeys/town_journey.h"
#include "board/grid/drag_block_manager.h"
#include "board/items/drag_block.h"
#include "buildings/barrack/barrack_wheel.h"
#include "buildings/details/building_details.h"
#include "buildings/details/magic_tower.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/render/camera.h"
#include "engine/render/model_renderer.h"
#include "engine/ui/pointer.h"
#include "journeys/home_board.h"
#include "services/common_util.h"

namespace {

using namespace engine;
using testing::IsEmpty;

using TownBuildingsJourneyTest = TownJourneyTest;

// The wood on the board and waiting on the ship, by its worth.
int Wood(const Pilot& pilot) {
  int worth = 0;
  // A key is the type times ten plus the level, so 8022 on the grid is type 802 at level 2.
  // Summing worth, not pieces, gives an amount of wood however it is split.
  for (const auto& [at, key] : home_board::Seen(pilot))
    if (key / 10 == ItemType::Wood) worth += CommonUtil::CalItemValueByTypeAndLv(ItemType::Wood, key % 10);
  for (const auto& [key, count] : SaveDataManager::GetProfile().templootMap)
    if (key / 10 == ItemType::Wood)
      worth += count * CommonUtil::CalItemValueByTypeAndLv(ItemType::Wood, key % 10);
  return worth;
}

// Past the tutorial, a farm at level 2 (30 coins an hour, 45 held) on (4, 1) and a lumber mill at level 1
// (10 wood an hour, 40 held) on (3, 1). Neither has produced yet.
constexpr const char* kFarmAndMill = R"({
  "introStep": 25, "userCoin": 0, "unlockedTiles": 40,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "802": {"itemId": 802, "level": 2},
                    "803": {"itemId": 803, "level": 1}},
  "gridMap": {"10050998": 8014, "10041001": 8022, "10031001": 8031}})";

TEST_F(TownBuildingsJourneyTest, TheFarmAndTheLumberMillPayByTheClock) {
  Start({.profile = Json::Parse(kFarmAndMill)});
  // Gives one round's gain as coins and wood. The totals are taken before the taps, so wood left
  // by earlier rounds does not count.
  const auto harvest = [this] {
    const int coins = profile().userCoin;
    const int wood = Wood(*pilot);
    Play("tap-tile 4 1");
    Play("wait 1.5");
    Play("tap-tile 3 1");
    Play("wait 1.5");
    EXPECT_FALSE(UI_BuildingDetails::isShow) << "a harvest opens nothing";
    return std::pair{profile().userCoin - coins, Wood(*pilot) - wood};
  };
  struct Moment {
    const char* what;
    int seconds;  // since the last harvest
    int coins, wood;
  } moments[] = {
      {"never produced: an hour's batch at once", 0, 30, 10},
      {"an hour and a half: one whole hour", 5400, 30, 10},
      {"half an hour more: the half that had run counts on", 1800, 30, 10},
      {"ten hours: held to what each holds", 36000, 45, 40},
  };
  // The order matters, as each round starts from what the last one left. 5400 seconds pay one hour
  // and leave 1800 over; 1800 more complete the next hour and pay 30 and 10 again. Ten hours would
  // make 300 coins and 100 wood, but the farm holds 45 and the mill 40.
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    Play(Format("skip {}", m.seconds));
    EXPECT_EQ(harvest(), std::pair(m.coins, m.wood));
  }
  EXPECT_EQ(saved()->userCoin, profile().userCoin) << "a harvest is saved at once";

  // Too little stocked: the details, whose video pays what its label shows, once.
  struct Video {
    const char* tile;
    const char* stock;
    const char* button;
    const char* label;
    int coins, wood;
  } videos[] = {{"4 1", "0/45", "FarmVideo", "+60", 60, 0}, {"3 1", "0/40", "LumberVideo", "+5", 0, 5}};
  // The last harvest has just emptied both buildings, which is why the stock reads 0 and a tap
  // opens the details instead of paying.
  for (const Video& v : videos) {
    SCOPED_TRACE(v.button);
    const int coins = profile().userCoin;
    const int wood = Wood(*pilot);
    Play(Format("tap-tile {}", v.tile));
    Play("wait 1");
    ASSERT_TRUE(UI_BuildingDetails::isShow);
    EXPECT_TRUE(pilot->Shows(v.stock));
    EXPECT_TRUE(pilot->Shows(v.label));
    DoubleTap(v.button);
    Play("wait 2");
    EXPECT_EQ(profile().userCoin - coins, v.coins);
    EXPECT_EQ(Wood(*pilot) - wood, v.wood);
    EXPECT_FALSE(UI_BuildingDetails::isShow);
  }

  Play(Format("tap-tile {}", videos[0].tile));
  Play("wait 1");
  Play("tap CloseButton");
  Play("wait 1");
  EXPECT_FALSE(UI_BuildingDetails::isShow);
  EXPECT_TRUE(pilot->CanTap("ShopButton"));
  EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
}

// The tower stands on its own isle, which is no tile of the board: the finger pans the islands until the
// tower is in view, and touches it where it is seen.
TEST_F(TownBuildingsJourneyTest, TheMagicTowersSpellIsChosenAndSavedOnClose) {
  Start({.profile = Json::Parse(R"({
    "introStep": 25, "unlockedMap": {"15001": 1}, "unlockedTiles": 40,
    "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "812": {"itemId": 812, "level": 3}}})")});
  const Ref<DragBlock> tower = DragBlockManager::globalMagicTower;
  ASSERT_TRUE(tower);
  EXPECT_TRUE(pilot->Shows("Fireball")) << "the tower's spell is shown on the islands";
  EXPECT_EQ(tower->visualContent->GetComponent<ModelRenderer>()->model(),
            resources().Load<Model>("Models/Building/MagicTower3"))
      << "a built tower stands as its level's tower, not as its site";
  const Vec2 size = screen().size();
  // Worked out anew at each call, as the swipes move the camera. The y is turned over because
  // WorldToScreen counts from the bottom and the pilot's lines from the top.
  const auto seen = [&] {
    const Vec3 at = Camera::Main()->WorldToScreen(tower->transform().position() + Vec3(0, 0.3f, 0));
    return Vec2(at.x, size.y - at.y);
  };
  for (int pan = 0; pan < 6; ++pan) {
    // The finger travels the way from the tower to the middle, at most a third of the screen on
    // each axis, in a stroke centred on the screen so that both ends stay on it. With a width of
    // 600 and the tower at x 900, the way is -600, held to -200, and the swipe runs from 400 to
    // 200.
    const Vec2 way = glm::clamp(size / 2.0f - seen(), -size / 3.0f, size / 3.0f);
    if (Length(way) < 40) break;
    Play(Format("swipe {} {} {} {}", size.x / 2 - way.x / 2, size.y / 2 - way.y / 2, size.x / 2 + way.x / 2,
                size.y / 2 + way.y / 2));
    Play("wait 1");
  }
  // A control over this spot would take the touch in the tower's place, so the test stops here if
  // there is one. The y is turned back, as this check counts from the bottom.
  ASSERT_FALSE(IsOverInterface(Vec2(seen().x, size.y - seen().y)));
  Play(Format("tap-at {} {}", seen().x, seen().y));
  Play("wait 0.6");
  ASSERT_TRUE(UI_MagicTower::IsShown);
  EXPECT_TRUE(pilot->Shows("Magic Tower(Lv.3)"));
  EXPECT_TRUE(pilot->Shows("Damage: 64"));

  Play("tap Healing");
  EXPECT_EQ(profile().selectedMagic, 1);
  EXPECT_EQ(saved()->selectedMagic, 0) << "nothing is written until the popup closes";
  Play("tap CloseButton");
  Play("wait 1");
  EXPECT_FALSE(UI_MagicTower::IsShown);
  EXPECT_EQ(saved()->selectedMagic, 1);
  EXPECT_TRUE(pilot->Shows("Healing Circle")) << "and changes with the choice";
  EXPECT_TRUE(pilot->CanTap("ShopButton"));
}

// Past the tutorial, a barrack at level 3 on (4, 1) that may be tapped.
constexpr const char* kBarrack = R"({
  "introStep": 30, "userCoin": 5000, "unlockedTiles": 40,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "804": {"itemId": 804, "level": 3}},
  "gridMap": {"10050998": 8014, "10041001": 8043}})";

TEST_F(TownBuildingsJourneyTest, TheWheelOpensTurnsCoastsAndGivesTheBoardBack) {
  Start({.profile = Json::Parse(kBarrack)});
  Play("tap-tile 4 1");
  Play("wait 1.5");
  ASSERT_TRUE(BarrackManager::instance);
  const BarrackManager& wheel = *BarrackManager::instance;
  EXPECT_TRUE(pilot->Shows("Lv.3 - Barracks"));
  EXPECT_FALSE(pilot->CanTap("ShopButton")) << "the wheel hides the HUD";
  EXPECT_EQ(wheel.Pos_Z, 0);

  Play("swipe 400 500 150 500");
  const float lifted = wheel.Pos_Z;
  EXPECT_GT(lifted, 10) << "a drag to the left turns the dial on";
  Play("wait 0.5");
  const float coasted = wheel.Pos_Z;
  EXPECT_GT(coasted, lifted) << "and it coasts once the finger lifts";
  Play("wait 0.5");
  // Exact equality asks that the coasting has ended within the first half second; a dial still
  // creeping would fail here.
  EXPECT_EQ(wheel.Pos_Z, coasted) << "then it stops";
  EXPECT_NEAR(wheel.rotation->transform().localEulerAngles().z, coasted, 0.01) << "the dial shows it";
  // Two drags of 400 to the right against one of 250 to the left would carry the dial past its
  // start if nothing held it at 0.
  Play("swipe 100 500 500 500");
  Play("swipe 100 500 500 500");
  Play("wait 1");
  EXPECT_EQ(wheel.Pos_Z, 0) << "never before the first card";

  Play("tap BarrackExit");
  Play("wait 1");
  EXPECT_FALSE(BarrackManager::instance);
  EXPECT_TRUE(pilot->CanTap("ShopButton"));
  Play("tap-tile 4 1");  // the board takes touches again
  Play("wait 1.5");
  EXPECT_TRUE(BarrackManager::instance);
}

// Past the tutorial, every finished upgrade shows the next step's panel. The barrack's step has all its
// supplies in; what the wheel unveils after it is the troop whose recipe the new level opens.
TEST_F(TownBuildingsJourneyTest, AfterABarrackUpgradeTheWheelUnveilsTheCardThatTheNewLevelOpens) {
  struct Case {
    int step;
    int from;
    int wood, rock;
    int card;
    const char* name;
  } cases[] = {{15, 3, 120, 40, 1254, "Shadow"}, {29, 6, 270, 120, 1257, "Sunflower"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TemporaryFolder folder;
    Json setup = Json::Parse(kBarrack);
    setup["upgradeBuildingStep"] = c.step;
    setup["currentFillWood"] = c.wood;
    setup["currentFillRock"] = c.rock;
    setup["currentFillItem"] = 1;
    setup["itemStatusMap"]["804"]["level"] = c.from;
    // The level stands in two places that must agree: in the status and in the last digit of the
    // grid's key, 8043 for level 3 and 8046 for level 6.
    setup["gridMap"]["10041001"] = 8040 + c.from;
    pilot.emplace(Pilot::Options{.home = folder.path(), .profile = setup});
    pilot->Boot();
    Play("wait 1");

    Play("tap Closed");
    Play("wait 0.6");
    // An upgrade taken twice would end at level 5 and step 17 in the first case, where the checks
    // below want 4 and 16.
    DoubleTap("UpgradeButton");
    Play("wait 3");
    EXPECT_TRUE(pilot->Shows(Format("Lv.{} Barracks", c.from + 1)));
    Play("tap NextButton");
    // No tile is tapped here: the wheel opens by itself after the upgrade's panel, and the wait
    // covers that and the unveiling.
    Play("wait 5.5");
    ASSERT_TRUE(BarrackManager::instance);
    const BarrackManager& wheel = *BarrackManager::instance;
    ASSERT_TRUE(wheel.targetcard);
    EXPECT_EQ(wheel.targetcard->itemKey, c.card);
    EXPECT_EQ(wheel.targetcard->nameText->text(), c.name) << "unveiled, and open";
    EXPECT_TRUE(pilot->Shows("New recipe!"));

    Play("tap NewRecipeButton");
    Play("wait 1.5");
    Play("tap BarrackExit");
    Play("wait 1");
    EXPECT_FALSE(BarrackManager::instance);
    EXPECT_EQ(saved()->itemStatusMap.at(ItemType::Barrack).level, c.from + 1);
    EXPECT_EQ(profile().upgradeBuildingStep, c.step + 1);
    EXPECT_TRUE(pilot->CanTap("ShopButton"));
    EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
    // The pilot has to go before the folder it uses as its home, which is destroyed when the
    // iteration ends. The next case boots a new pilot in a folder of its own.
    pilot.reset();
  }
}

}  // namespace
