/*
 * Starts the home scene's master on a small board and checks how it fills the tiles. Loot waits in
 * the profile's templootMap under item keys; the master flies what fits to free tiles, and the
 * rest stays in the map and is counted on the ship's label. Tiles and profile are therefore set up
 * before the master starts, and results are read after the items have landed. Other tests cover
 * the rebuild from the saved board map, the signals that reach the board, the island map, and the
 * music of the real home scene.
 */
#include "board/master/game_master.h"
#include "board/islands/island_sets.h"
#include "engine/host/host.h"
#include "hud/settings/game_settings.h"
#include "services/game_signals.h"
#include "services/sound/sound_handler.h"
#include "support/board/board_test.h"

using namespace engine;

namespace {

class GameMasterTest : public BoardTest {
 protected:
  GameMasterTest() {
    RegisterComponents<GameMaster, DropBoxItem, IslandBlock_Mother, FontPro>();
    AddContent(R"(
template DragItem/8081
  DragBlock itemType=Pier isBuilding=true visualContent=Visual
  object Visual

template Prefabs/DropBoxItem_1
  DropBoxItem

template Prefabs/DefenceFlag
)");
    // With an empty board map the master restores nothing, so a test sees only the items that it
    // asks for.
    profile().gridMap.clear();
    profile().introStep = TutorFlags::FinishTutorialStep;
    TutorFlags::Tutorial_LockSaveInternal = false;
    // The label is made here because Label reads it through the factory in every test that asks
    // for the count.
    factory->LottText = *Spawn("  FontPro\n")->GetComponent<FontPro>();
  }

  // The home scene's master: it builds the board from the profile and unloads the ship.
  GameMaster& Start() {
    master = *Spawn("  GameMaster\n")->GetComponent<GameMaster>();
    Frames();
    return *master;
  }
  // Until every item has landed.
  void Settle() { Seconds(2); }

  // Gives 0 for an empty tile and also where no tile exists, so a 0 alone does not prove that the
  // tile is there.
  int ItemAt(int x, int z) {
    const Ref<IslandBlock> tile = At(x, z);
    return tile && tile->dragItem
               ? ItemKeys::GeneratePrefabKey(tile->dragItem->ItemKey(), tile->dragItem->level)
               : 0;
  }
  std::string Label() const {
    return factory->LottText->object().activeSelf() ? factory->LottText->text() : "";
  }
  static UserProfile::IntMap Pending() { return profile().templootMap; }

  Ref<GameMaster> master;
};

using Loot = UserProfile::IntMap;

TEST_F(GameMasterTest, TheShipCreditsCurrenciesAndUnloadsWhatFitsOntoFreeTiles) {
  Tiles(0, 0, 1, 0);
  profile().userCoin = 10;
  profile().templootMap = {{10032, 3}, {31, 500}};
  Start();
  Settle();
  EXPECT_EQ(profile().userCoin, 510) << "currencies do not wait for tiles";
  EXPECT_EQ(ItemAt(0, 0), 10032);
  EXPECT_EQ(ItemAt(1, 0), 10032);
  // Three were waiting and two tiles were free, so one stays on the ship. The 500 under key 31
  // went to the purse, 10 + 500 = 510, and took no tile.
  EXPECT_EQ(Pending(), (Loot{{10032, 1}}));
  EXPECT_EQ(Label(), "1");
  EXPECT_FALSE(At(0, 0)->dragItem->lockedAutoMerge);
  EXPECT_FALSE(DragBlockManager::cannotAutoMerge);

  const std::optional<UserProfile> onDisk = saved();
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->templootMap, (Loot{{10032, 1}}));
  EXPECT_EQ(onDisk->gridMap.size(), 2u);
  EXPECT_EQ(onDisk->userCoin, 510);
}

TEST_F(GameMasterTest, LootUnderAPlainItemKeyArrivesAtLevelOneAndWhatCannotBeMadeWaits) {
  Tiles(0, 0, 3, 0);
  // A villager and a scroll as grants keep them; this board has no scroll to make.
  profile().templootMap = {{ItemType::Villager, 2}, {ItemType::Scroll, 1}, {12502, 1}};
  Start();
  Settle();
  EXPECT_EQ(ItemAt(0, 0), 12001);
  EXPECT_EQ(ItemAt(1, 0), 12001);
  EXPECT_EQ(ItemAt(2, 0), 12502);
  // This tile stays free, so the scroll is not waiting for want of room.
  EXPECT_EQ(ItemAt(3, 0), 0);
  EXPECT_EQ(Pending(), (Loot{{ItemType::Scroll, 1}}));
  EXPECT_EQ(DragBlockManager::dragItemMap.at(ItemType::Villager).at(1).size(), 2u);
}

TEST_F(GameMasterTest, PendingSoulsAreCarriedUpToTheHighestSoulAfterTheHeroLesson) {
  profile().templootMap = {{10061, 5}, {10063, 2}};
  profile().introStep = 12;
  Start();
  Settle();
  // Two equal souls make one of the next level. Five of level 1 leave one and carry two to level
  // 2, which carry one to level 3, where it joins the two already there.
  EXPECT_EQ(Pending(), (Loot{{10061, 1}, {10063, 3}})) << "no tile is free, so they wait";

  struct Case {
    int souls;
    Loot carried;
  } cases[] = {
      {5, {{10061, 1}, {10062, 0}, {10063, 1}, {10064, 0}, {10065, 0}, {10066, 0}, {10067, 0}, {10068, 0}}},
      {600, {{10061, 0}, {10062, 0}, {10063, 0}, {10064, 1}, {10065, 1}, {10066, 0}, {10067, 1}, {10068, 4}}},
  };
  // The carry stops at level 8. For 600 souls, 4 of level 8 stand for 512, and one each of levels
  // 7, 5 and 4 for 64, 16 and 8.
  for (const Case& c : cases) EXPECT_EQ(GameMaster::MergeItemDict(10061, c.souls), c.carried) << c.souls;
}

TEST_F(GameMasterTest, AnAmountFliesFromItsSourceAsFarAsTilesGoAndTheRestWaits) {
  Tiles(0, 0, 4, 0);
  Start();
  const Ref<Object> source = Spawn("  \n");
  source->transform().SetPosition({8, 0, 8});
  // 20 wood: one of level 4 (15), one of level 2 (3) and two of level 1.
  struct Case {
    int freeTiles;
    Loot pending;
  } cases[] = {
      {0, {{10034, 1}, {10032, 1}, {10031, 2}}},
      {3, {{10031, 1}}},
      {5, {}},
  };
  for (const Case& c : cases) {
    // Fills the tiles from the right and leaves the first freeTiles of them open, so the arrivals
    // begin at (0, 0).
    for (int x = c.freeTiles; x < 5; ++x) Put(10051, x, 0);
    master->DoFlyOutRes(ItemType::Wood, 20, *source);
    // The larger pieces go first: with three free tiles, 10034, 10032 and one 10031 fly, and the
    // other 10031 waits.
    EXPECT_EQ(Pending(), c.pending) << c.freeTiles << " free tiles";
    if (c.freeTiles > 0) {
      Frames(2);
      EXPECT_THAT(At(0, 0)->dragItem->transform().position(), IsNear(Vec3(8, 0, 8), 1))
          << "it sets off from the source";
      Settle();
      EXPECT_EQ(ItemAt(0, 0), 10034);
      // Counts the arrivals, at most four, and the rocks. Three free tiles give 3 + 2 = 5, and
      // five give 4 + 0 = 4.
      EXPECT_EQ(saved()->gridMap.size(),
                static_cast<std::size_t>(std::min(c.freeTiles, 4) + 5 - c.freeTiles));
    }
    for (int x = 0; x < 5; ++x) {
      if (At(x, 0)->dragItem) DragBlockManager::RemoveFromIslandAndMemory(*At(x, 0)->dragItem);
    }
    // What one case left on the ship would otherwise be added to the next case's pending loot.
    profile().templootMap.clear();
    Frames();
  }
}

TEST_F(GameMasterTest, ItemsThatFindNoTileGoBackToTheShip) {
  Tiles(0, 0, 0, 0);
  Start();
  // The master's own start has to be over before the delivery below begins, so that only one of
  // them uses the tile.
  Settle();
  // As when a second delivery has taken the tiles that this one counted.
  StartRoutine(*master, GameMaster::FlyLoot({{10031, 3}}, Vec3(0)));
  Settle();
  EXPECT_EQ(ItemAt(0, 0), 10031);
  EXPECT_EQ(Pending(), (Loot{{10031, 2}}));
  EXPECT_EQ(Label(), "2");
}

TEST_F(GameMasterTest, TheServicesReachTheBoardThroughTheirSignals) {
  Tiles(0, 0, 2, 0);
  Start();
  DragBlock& wood = Put(10032, 0, 0);
  wood.SellPriceValue = *Spawn("  FontPro\n")->GetComponent<FontPro>();
  DragBlock& rock = Put(10051, 1, 0);
  // Disabled, the box does not burst by itself and is still there when its visibility is checked.
  drops->CreateDropBox(0, *At(2, 0), false, false)->SetEnabled(false);

  // The first flag shows or hides the items of that type, the second their price labels. Wood
  // hidden with its price shown leaves only the label.
  gameSignals().itemVisibilityWanted.Emit(ItemType::Wood, false, true);
  gameSignals().itemVisibilityWanted.Emit(ItemType::Box, false, false);
  EXPECT_FALSE(wood.object().activeSelf());
  EXPECT_TRUE(wood.SellPriceValue->object().activeSelf());
  EXPECT_TRUE(rock.object().activeSelf());
  EXPECT_FALSE(At(2, 0)->dropBoxItem->object().activeSelf());
  gameSignals().itemVisibilityWanted.Emit(ItemType::Wood, true, false);
  EXPECT_TRUE(wood.object().activeSelf());
  EXPECT_FALSE(wood.SellPriceValue->object().activeSelf());

  // A screen that granted items asks the ship to unload.
  DragBlockManager::RemoveFromIslandAndMemory(rock);
  // Removing the rock frees (1, 0), the only free tile, since the wood and the box still hold
  // theirs.
  Frames();
  profile().templootMap = {{10033, 1}};
  gameSignals().lootDropWanted.Emit();
  Settle();
  EXPECT_EQ(ItemAt(1, 0), 10033);
  EXPECT_TRUE(Pending().empty());
}

TEST_F(GameMasterTest, TheHomeBuildRestoresItemsBoxesAndDefenceFromTheBoardMap) {
  constexpr auto ConvertVectorToPositionKey = [](int x, int z) {
    return ItemKeys::ConvertVectorToPositionKey(x, z);
  };
  Tiles(0, -2, 5, -2);
  UserProfile fresh = SaveDataManager::CreateNewProfile();
  fresh.gridMap[ConvertVectorToPositionKey(2, -2)] = 21;
  fresh.gridMap[ConvertVectorToPositionKey(3, -2)] = 10033;
  fresh.gridMap[ConvertVectorToPositionKey(9, 9)] = 10031;  // no tile there
  fresh.defencePosKeyMap = {ConvertVectorToPositionKey(3, -2)};
  fresh.introStep = TutorFlags::FinishTutorialStep;
  SaveDataManager::UpdateUserProfile(fresh);
  // The islands may have put a bonus item on a tile before the build: that tile holds one item.
  Put(10051, 4, -2);
  fresh.gridMap[ConvertVectorToPositionKey(4, -2)] = 10033;
  int startups = 0;
  GameMaster::RegisterUIStartup([&] { ++startups; });
  GameMaster::wasWin = true;

  Start();
  EXPECT_EQ(startups, 1);
  EXPECT_TRUE(GameMaster::UIStarter.empty());
  EXPECT_FALSE(GameMaster::wasWin);
  // The test itself saves nothing for this tile or for x = 0, so both buildings come from the
  // newly created profile.
  EXPECT_EQ(ItemAt(5, -2), 8011);
  EXPECT_EQ(ItemAt(0, -2), 8081);
  EXPECT_EQ(ItemAt(3, -2), 10033);
  EXPECT_TRUE(At(3, -2)->dragItem->flag);
  EXPECT_TRUE(At(2, -2)->dropBoxItem) << "the saved box stands on its tile";
  EXPECT_EQ(ItemAt(4, -2), 10051);
  EXPECT_EQ(profile().gridMap.Get(ConvertVectorToPositionKey(4, -2)), 10051);
  EXPECT_EQ(DragBlockManager::dragItemMap.at(ItemType::Wood).at(3).size(), 1u);
  EXPECT_EQ(DropItemManager::dropBoxList.size(), 1u);

  Seconds(0.5f);
  EXPECT_FALSE(At(2, -2)->dropBoxItem) << "and bursts by itself";
  EXPECT_NE(ItemAt(2, -2), 0);
  EXPECT_EQ(profile().gridMap.Get(ConvertVectorToPositionKey(2, -2)), ItemAt(2, -2));
  EXPECT_EQ(profile().gridMap.Get(ConvertVectorToPositionKey(9, 9)), 10031) << "kept for its tile";
  // Of the six tiles only x = 1 is left without an item.
  EXPECT_EQ(DragBlockManager::CountEmptyIsland(), 1);
}

TEST_F(GameMasterTest, TheIslandMapShowsTheInitialTilesTheUnlockedOnesAndSixInTheWater) {
  const auto tile = [](int x, int z) -> Ref<IslandBlock> {
    return *Instantiate(*LoadTemplate("Test/Tile"), Vec3(x, 0, z), Quat(1, 0, 0, 0))
                ->GetComponent<IslandBlock>();
  };
  IslandBlock_Mother& islands = *Spawn("  IslandBlock_Mother\n")->GetComponent<IslandBlock_Mother>();
  islands.initialIslands = {tile(0, 0), tile(1, 0)};
  for (int i = 0; i < 12; ++i) islands.blocks.push_back(tile(i, 1));

  // The second saved game has more tiles than the map, which stops at its last.
  for (const int lastUnlocked : {2, 11}) {
    // The saved number includes the two initial tiles. 2 + 3 unlocks blocks 0 to 2, and 2 + 40
    // goes past the twelve blocks and ends at block 11.
    profile().unlockedTiles = lastUnlocked == 2 ? 2 + 3 : 2 + 40;
    GameMaster::InitIslandMap(false);
    for (int i = 0; i < 12; ++i) {
      const IslandBlock& block = *islands.blocks[i];
      EXPECT_EQ(block.IsUnlocked(), i <= lastUnlocked) << i;
      // Blocks 5 to 10 show even while locked. In the first round 3, 4 and 11 are hidden, and in
      // the second all twelve are unlocked.
      EXPECT_EQ(block.object().activeSelf(), i <= lastUnlocked || (i >= 5 && i <= 10)) << i;
    }
    // The list is built anew each time: 5 tiles in the first round and 14 in the second, not 19.
    EXPECT_EQ(manager->availableIslandList.size(), static_cast<std::size_t>(2 + lastUnlocked + 1));
    EXPECT_TRUE(islands.initialIslands[0]->isAvailable);
  }
}

}  // namespace

namespace {

using HomeSceneTest = EngineTest;

TEST_F(HomeSceneTest, TheTownsTunePlaysUnlessThePlayerHasSwitchedMusicOff) {
  for (const bool musicOn : {true, false}) {
    // Each round needs a fresh engine, and the preference has to be set before the scene loads and
    // starts its music. The first round leaves it unset, which counts as on.
    Restart();
    MountGameAssets();
    if (!musicOn) host().preferences().Set(KY_Setting::music_PKey, 0);
    world().LoadScene("Boot");
    Seconds(1);
    ASSERT_EQ(world().sceneName(), "MainGame");
    const SoundHandler& sound = *SoundHandler::instance;
    EXPECT_EQ(sound.isPlayingBackgroundMusic, musicOn);
    EXPECT_EQ(sound.BackgroundMusic->sound == resources().Load<Sound>("Sound/BGM/town_bgm"), musicOn);
    if (!musicOn) {
      EXPECT_EQ(sound.currentMusicName, "town_bgm") << "switching music on plays it";
    }
  }
}

}  // namespace
