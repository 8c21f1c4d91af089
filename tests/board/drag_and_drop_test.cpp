/*
 * Drags one item at a time and checks what the drop makes of it: a merge, a swap, a move, a return
 * home, or equipment put on a hero. The result is read from the tiles, from the profile's maps of
 * positions and loot, and from the highlight markers. Where recipes matter, the Barrack level is
 * set before the merge maps are refreshed, so that the refresh finds the new level. A pause
 * usually follows a drop, and where it is missing the effect is expected at once.
 */
#include "board/effects/map_effects.h"
#include "board/items/merge_rules.h"
#include "support/board/touch_board_test.h"

using namespace engine;

namespace {

class DragAndDropTest : public TouchBoardTest {
 protected:
  // The highlight markers in use that show.
  int ShownMarkers() const {
    // The list may hold empty references and hidden markers, so its size would not tell how many
    // show.
    return static_cast<int>(std::ranges::count_if(
        manager->listOfHighlights, [](const Ref<Object>& marker) { return marker && marker->activeSelf(); }));
  }
  // Gives the key under which the profile's board map and defence list store a tile, so tests can
  // compare positions with them directly.
  static int KeyAt(int x, int z) { return ItemKeys::ConvertVectorToPositionKey(x, z); }
};

TEST_F(DragAndDropTest, DraggingMergesEqualItemsAndRecipesOntoTheTargetTile) {
  Tiles(0, 0, 2, 4);
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Barrack, 8);
  MergeRuleEngine::RefreshMergeMaps();
  const struct {
    int dragged;
    int target;
    const char* result;
  } cases[] = {
      {10033, 10033, "10034"},
      {12001, 11011, "12501"},
      {12502, 12502, "12503"},
      // A recipe takes its level from the moved item.
      {12503, 11081, "12582"},
      {11081, 12503, "12581"},
  };
  // Each case has a row of its own, so no earlier result lies in its way. The five cases fill the
  // five rows, and another case needs another row of tiles.
  for (int z = 0; z < std::ssize(cases); ++z) {
    Put(cases[z].dragged, 0, z);
    Put(cases[z].target, 2, z);
    Drag(0, z, 2, z);
    Seconds(1);
    EXPECT_EQ(Seen(2, z), cases[z].result) << cases[z].dragged << " onto " << cases[z].target;
    EXPECT_EQ(Seen(0, z), "0");
  }
  ExpectBoardAgrees();
  // Merged troops leave the troop set with the board.
  EXPECT_EQ(DragBlockManager::allTroopBlocks.size(), 4u);
  for (const Ref<DragBlock>& troop : DragBlockManager::allTroopBlocks) {
    EXPECT_TRUE(troop && troop->myIsland && troop->myIsland->dragItem == troop);
  }
}

TEST_F(DragAndDropTest, ARefusedMergeSwapsAndTheDefendersMarksGoWithTheItems) {
  Tiles(2, 0, 4, 0);
  Tiles(0, 2, 0, 4);
  Put(10052, 2, 0);
  Put(10031, 3, 0);
  Put(10052, 0, 4);
  Put(10031, 0, 3);
  Put(10031, 0, 2);
  // One mark lies under an item that will be dragged, at (2, 0), and one under an item that will
  // be pushed away, at (0, 2), so both sides of a swap are covered.
  profile().defencePosKeyMap = {KeyAt(2, 0), KeyAt(0, 2)};

  // The probe around the target misses the dragged item's tile two rows off and finds no other.
  Drag(0, 4, 0, 2);
  Seconds(0.5f);
  EXPECT_EQ(Seen(0, 2), "10052");
  EXPECT_EQ(Seen(0, 4), "10031");
  // The target's nearest free tile lies beyond it.
  Drag(2, 0, 3, 0);
  Seconds(0.5f);
  EXPECT_EQ(Seen(3, 0), "10052");
  EXPECT_EQ(Seen(4, 0), "10031");
  EXPECT_TRUE(At(2, 0)->IsFree());

  // The mark of (0, 2) went with 10031 to (0, 4), and the mark of (2, 0) with 10052 to (3, 0).
  EXPECT_THAT(profile().defencePosKeyMap, testing::UnorderedElementsAre(KeyAt(0, 4), KeyAt(3, 0)));
  EXPECT_TRUE(At(0, 4)->dragItem->flag && At(3, 0)->dragItem->flag) << "the marks show on the defenders";
  ExpectBoardAgrees();
}

TEST_F(DragAndDropTest, ADropFarFromATileOrOnItsOwnABoxABuildingOrAnArrivingItemLeavesTheBoard) {
  Tiles(0, 0, 1, 2);
  DragBlock& wood = Put(10031, 0, 0);
  Put(8011, 1, 1);
  DragBlock& arriving = Put(10031, 0, 2);
  BoardPickable::SetDisableDragPick(arriving.object(), true);
  RegisterComponents<DropBoxItem>();
  At(1, 2)->dropBoxItem = Spawn("  DropBoxItem\n")->GetComponent<DropBoxItem>();

  const Vec3 home(0, 0, 0);
  const struct {
    Vec3 to;
    const char* what;
  } cases[] = {
      {{0.3f, 0, 0.3f}, "its own tile"},
      {{-2, 0, 0}, "the water"},
      {{0.51f, 0, 0}, "beyond 0.48 of the next tile, which keeps the last snap"},
      {{1, 0, 1}, "a building"},
      {{0, 0, 2}, "an item on its way in"},
      {{1, 0, 2}, "a drop box"},
  };
  // A refused drop brings the wood back to (0, 0), so every case starts from the same board.
  for (const auto& [to, what] : cases) {
    Drag(home, to);
    Seconds(0.5f);
    EXPECT_EQ(Seen(0, 0), "10031") << what;
    EXPECT_EQ(wood.transform().position(), At(0, 0)->movable->transform().position()) << what;
    EXPECT_EQ(ShownMarkers(), 0) << what;
  }
  ExpectBoardAgrees();

  // This point is 0.45 from the tile at x = 1 and so within reach, while 0.51 in the table was
  // 0.49 away. It comes last because the item really leaves its tile.
  Drag(home, Vec3(0.55f, 0, 0));
  Seconds(0.5f);
  EXPECT_EQ(Seen(1, 0), "10031") << "within 0.48 of a tile the item lands there";
  ExpectBoardAgrees();
}

TEST_F(DragAndDropTest, ABuildingMovesOnlyOntoAnEmptyTileKeepsItsSavedKeyAndIsSavedAtOnce) {
  Tiles(0, 0, 2, 0);
  Put(8011, 0, 0);
  Put(10031, 1, 0);
  // The saved key differs on purpose from the 8011 on the board. After the move, 8015 shows that
  // the saved key was carried over and not made anew from the item.
  UserProfile::RegisterGridItem(KeyAt(0, 0), 8015);
  Drag(0, 0, 1, 0);
  Seconds(0.5f);
  EXPECT_EQ(Seen(0, 0), "8011") << "a building never swaps";

  Drag(0, 0, 2, 0);
  EXPECT_EQ(Seen(2, 0), "8011");
  // Read without any pause after the drop, so a save that came some frames later would fail here.
  const std::optional<UserProfile> onDisk = saved();
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->gridMap.Get(KeyAt(2, 0)), 8015);
  EXPECT_FALSE(onDisk->gridMap.contains(KeyAt(0, 0)));
  EXPECT_TRUE(At(0, 0)->IsFree());
}

TEST_F(DragAndDropTest, ADragHighlightsItsPartnersAndMarksWhereItWouldMerge) {
  Tiles(0, 0, 4, 2);
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Barrack, 8);
  MergeRuleEngine::RefreshMergeMaps();
  Put(12502, 0, 0);
  Put(12502, 4, 0);
  Put(11081, 4, 2);
  Put(11082, 3, 2);
  Put(12501, 2, 2);

  // Press and MoveTo without a Release keep the drag open, so the highlights can be read while the
  // item is carried.
  Press(ScreenOf(0, 0));
  MoveTo(ScreenOf(1, 1), 4);
  EXPECT_THAT(manager->listOfHighlightBlocks,
              testing::UnorderedElementsAre(At(4, 0)->dragItem, At(4, 2)->dragItem))
      << "the equal item and the recipe's partner at level 1, not at level 2";
  EXPECT_EQ(ShownMarkers(), 2);
  EXPECT_TRUE(manager->dragMovingHighlight->activeSelf());
  EXPECT_FALSE(manager->dragMovingHighlight_Green->activeSelf()) << "over an empty tile";

  // A recipe merges at any level; only the highlight keeps to level 1.
  for (const auto& [x, z, merges] : {std::tuple{4, 0, true}, {2, 2, false}, {4, 2, true}, {3, 2, true}}) {
    MoveTo(ScreenOf(x, z), 4);
    // Exactly one of the two markers may show: the green one where the drop would merge, the plain
    // one elsewhere. Over (2, 2), 12502 meets 12501, which is neither equal nor a recipe, so the
    // plain one shows.
    const Ref<Object> shown = merges ? manager->dragMovingHighlight_Green : manager->dragMovingHighlight;
    const Ref<Object> hidden = merges ? manager->dragMovingHighlight : manager->dragMovingHighlight_Green;
    EXPECT_TRUE(shown->activeSelf() && !hidden->activeSelf()) << x << ", " << z;
    EXPECT_THAT(shown->transform().position(), IsNear(Vec3(x, 0, z), 0.02f));
  }
  MoveTo(ScreenOf(Vec3(-3, 0, 0)), 4);
  EXPECT_FALSE(manager->dragMovingHighlight->activeSelf()) << "over the water";
  EXPECT_EQ(DragBlockManager::cannotAutoMerge, true) << "the boost waits while an item is carried";
  Release();
  EXPECT_EQ(ShownMarkers(), 0);
  EXPECT_TRUE(manager->listOfHighlightBlocks.empty());
  EXPECT_FALSE(DragBlockManager::cannotAutoMerge);
  Seconds(0.5f);

  // Every other ending of a drop takes the highlights away too: a move, a swap, a merge.
  for (const auto& [toX, toZ] : {std::pair{1, 1}, {2, 2}, {4, 0}}) {
    Drag(0, 0, toX, toZ);
    EXPECT_EQ(ShownMarkers(), 0) << toX << ", " << toZ;
    Seconds(0.5f);
    // Each ending takes the item away from (0, 0), so the next round needs a new one there.
    Put(12502, 0, 0);
  }
  ExpectBoardAgrees();
}

TEST_F(DragAndDropTest, EquipmentGoesIntoItsSlotAndTheOldPieceBackToTheShip) {
  RegisterComponents<KY_MapFlyText, FontPro>();
  AddContent(R"(
template Prefabs/Map3DFlyText
  KY_MapFlyText theText=Text
  object Text
    FontPro
template Particle/Tower_LifeBlast
template Icons/HeroItemRarity_02
for key name in 80001,Steelbow 80002,VikingSword
  template DragItem/{key} tag=DragItem layer=9
    DragBlock itemType={name} visualContent=Visual
    BoardPickable
    BoxCollider center=0,.3,0 size=.84,.6,.84
    object Visual
)");
  Tiles(0, 0, 1, 0);
  // The hero starts with a bow, so that the sword has an old piece to push out.
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::ArcherFox, 1).weapon = ItemType::Steelbow;
  Put(80002, 0, 0);
  Put(70001, 1, 0);
  Drag(0, 0, 1, 0);
  EXPECT_EQ(UserProfile::GetHeroStatus(ItemType::ArcherFox)->weapon, ItemType::VikingSword);
  EXPECT_EQ(profile().templootMap.Get(ItemType::Steelbow), 1) << "without a ship's master it waits aboard";
  const Ref<KY_MapFlyText> text = world().FindAll<KY_MapFlyText>().at(0);
  EXPECT_THAT(text->theText->text(), testing::EndsWith("+12%"));
  ExpectBoardAgrees();
  EXPECT_EQ(Seen(1, 0), "70001");
}

}  // namespace
