/*
 * Runs the mesh batcher over small scenes and checks what it merges, into how many renderers, and
 * what is left of the sources. With StartNoDo the batcher waits for the test to call DoThis; the
 * last test lets it run by itself. Merged renderers are found under the batcher's parentHere, and
 * a source that was taken has lost its model. The static TesselCheck outlives a batcher, so its
 * value before a run matters too.
 */
#include "platform/batching/quillmesh.h"

#include "app/game_components.h"
#include "platform/quality/super_constant.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using Tessel::Quillmesh;

class BatchingTest : public EngineTest {
 protected:
  BatchingTest() {
    RegisterGameComponents();
    AddContent(R"(
model Test/Cube color=#ffffff
  box size=1,1,1 bevel=0
model Test/Pyramid color=#ffffff
  cone radius=.5 height=1 sides=4
material Test/Red color=#ff0000
material Test/Blue color=#0000ff
material Test/Glass blend=translucent
sprite Test/Stripes size=8,8
  rect
material Test/StripedGlass blend=translucent texture=Test/Stripes)");
  }

  static std::size_t Triangles(std::string_view model) {
    return resources().Load<Model>(model)->mesh.indices.size() / 3;
  }
  static std::size_t Triangles(const ModelRenderer& renderer) {
    return renderer.model()->mesh.indices.size() / 3;
  }
  // The merged renderers, group by group.
  static std::vector<Ref<ModelRenderer>> Merged(const Quillmesh& batcher) {
    // Without a parentHere the result is an empty list, so a test fails on the count instead of
    // following a null reference.
    return batcher.parentHere ? batcher.parentHere->GetComponentsInChildren<ModelRenderer>()
                              : std::vector<Ref<ModelRenderer>>();
  }
  // Goes by the model and not by enabled(), since a source may be disabled from the start and
  // still be taken, as Hidden is in the island test.
  static bool Kept(const Ref<Object>& root, std::string_view name) {
    const Ref<ModelRenderer> renderer = root->Find(name)->GetComponent<ModelRenderer>();
    return renderer->model() != nullptr;
  }
};

TEST_F(BatchingTest, IslandModeTakesTaggedDecorationsOfUnlockedTilesOnly) {
  const Ref<Object> root = Spawn(R"(
  Tessel.Quillmesh isIsland=true searchTag=Deco StartNoDo=true skipTextureAtlasing=true
  object Open
    IslandBlock movable=Movable currentUnlockStep=5
    object Movable
      object Hidden tag=Deco
        ModelRenderer model=Test/Cube enabled=false
      object Shown tag=Deco position=.3,0,0
        ModelRenderer model=Test/Pyramid
      object Untagged
        ModelRenderer model=Test/Cube
  object Rising position=1,0,0
    IslandBlock movable=Movable currentUnlockStep=4
    object Movable
      object Shown tag=Deco
        ModelRenderer model=Test/Cube)");
  Frames();
  const Ref<Quillmesh> batcher = root->GetComponent<Quillmesh>();
  batcher->DoThis();
  EXPECT_TRUE(Quillmesh::TesselCheck);
  const std::vector<Ref<ModelRenderer>> merged = Merged(*batcher);
  ASSERT_EQ(merged.size(), 1u);
  // Hidden's cube counts although its renderer was off. A second cube in the sum would mean that
  // Untagged, or the tile at step 4 beside the one at step 5, had been taken.
  EXPECT_EQ(Triangles(*merged[0]), Triangles("Test/Cube") + Triangles("Test/Pyramid"));
  EXPECT_TRUE(merged[0]->enabled());
  EXPECT_FALSE(Kept(root, "Open/Movable/Hidden"));
  EXPECT_FALSE(Kept(root, "Open/Movable/Shown"));
  EXPECT_FALSE(root->Find("Open/Movable/Shown")->GetComponent<ModelRenderer>()->enabled());
  EXPECT_TRUE(Kept(root, "Open/Movable/Untagged"));
  EXPECT_TRUE(Kept(root, "Rising/Movable/Shown"));
}

TEST_F(BatchingTest, ThePlainPathMergesByMaterialInPlaceAndLeavesOutWhatTheTierRemoves) {
  const Ref<Object> root = Spawn(R"(
  Tessel.Quillmesh StartNoDo=true skipTextureAtlasing=true castShadow=true layerHere=3
  object Costly
    SuperQualityV2_Destroyer minimumQuality=4
    ModelRenderer model=Test/Cube material=Test/Red
  object RedCube position=2,0,0
    ModelRenderer model=Test/Cube material=Test/Red
  object RedPyramid position=0,0,5 scale=2
    ModelRenderer model=Test/Pyramid material=Test/Red
  object BlueCube
    ModelRenderer model=Test/Cube material=Test/Blue)");
  // Moves the sources away from the origin, so that a merge that ignored their parent's place
  // would show in the bounds below.
  root->transform().SetPosition({10, 0, 0});
  Frames();
  // Below the minimum of 4 that Costly asks for, so its cube must be gone from the scene and
  // missing from the red group's triangles.
  SuperConstant::QualitySettingNum = 3;
  const Ref<Quillmesh> batcher = root->GetComponent<Quillmesh>();
  batcher->DoThis();
  Frames();
  EXPECT_FALSE(root->Find("Costly"));
  // One new root holds a group for each material.
  ASSERT_TRUE(batcher->parentHere);
  EXPECT_FALSE(batcher->parentHere->parent());
  EXPECT_EQ(batcher->parentHere->children().size(), 2u);
  const std::vector<Ref<ModelRenderer>> merged = Merged(*batcher);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0]->material.get(), resources().Load<Material>("Test/Red").get());
  EXPECT_EQ(Triangles(*merged[0]), Triangles("Test/Cube") + Triangles("Test/Pyramid"));
  EXPECT_TRUE(merged[0]->castShadows);
  EXPECT_FALSE(merged[0]->receiveShadows);
  EXPECT_EQ(merged[0]->object().layer, 3);
  // Where the sources stood: the cube's side at x 12.5, the pyramid twice its size with its top at 2.
  const Bounds bounds = merged[0]->model()->mesh.bounds;
  // Here x comes from the cube, 10 + 2 + .5, and the rest from the pyramid: its radius of .5
  // doubles to 1, and with its four corners on the diagonals it reaches sqrt(.5) beyond z 5.
  EXPECT_THAT(merged[0]->transform().TransformPoint(bounds.max), IsNear(Vec3(12.5f, 2, 5 + std::sqrt(.5f))));
  // Nothing is left for a second run.
  batcher->DoThis();
  EXPECT_EQ(Merged(*batcher).size(), 2u);
}

TEST_F(BatchingTest, TheAtlasPathMergesEachShadingAndLeavesAlonePicturesThatCannotShareOne) {
  Quillmesh::TesselCheck = false;
  const Ref<Object> root = Spawn(R"(
  Tessel.Quillmesh StartNoDo=true
  object Red
    ModelRenderer model=Test/Cube material=Test/Red
  object Blue
    ModelRenderer model=Test/Cube material=Test/Blue
  object Glass
    ModelRenderer model=Test/Cube material=Test/Glass
  object StripedGlass
    ModelRenderer model=Test/Cube material=Test/StripedGlass)");
  Frames();
  const Ref<Quillmesh> batcher = root->GetComponent<Quillmesh>();
  batcher->DoThis();
  const std::vector<Ref<ModelRenderer>> merged = Merged(*batcher);
  ASSERT_EQ(merged.size(), 1u);
  // Red and Blue end in one renderer, so their colours move into the vertices and the shared
  // material stays white. The red channel then reads 255 from the one and 0 from the other.
  EXPECT_EQ(merged[0]->material->color, kWhite);
  std::set<std::uint8_t> reds;
  for (const Vertex& vertex : merged[0]->model()->mesh.vertices) reds.insert(vertex.color.r);
  EXPECT_EQ(reds, (std::set<std::uint8_t>{0, 255}));
  EXPECT_FALSE(Kept(root, "Red"));
  EXPECT_TRUE(Kept(root, "Glass"));
  EXPECT_TRUE(root->Find("StripedGlass")->GetComponent<ModelRenderer>()->enabled());
  EXPECT_FALSE(Quillmesh::TesselCheck);
}

TEST_F(BatchingTest, ABatcherRunsByItselfAfterItsDelay) {
  // The number is the wait expected of the batcher: .5 s when nothing is set, the value of a when
  // it is given, none with superFastNoDelay.
  const std::pair<std::string, float> cases[] = {{"", .5f}, {" a=.2", .2f}, {" superFastNoDelay=true", 0}};
  for (const auto& [fields, delay] : cases) {
    const Ref<Object> root = Spawn("  Tessel.Quillmesh skipTextureAtlasing=true" + fields + R"(
  object Cube
    ModelRenderer model=Test/Cube)");
    Frames();
    if (delay > 0) {
      // In the second case the first has left the flag true and the test does not reset it, so
      // false here means that it was cleared when the new batcher started.
      EXPECT_FALSE(Quillmesh::TesselCheck);
      EXPECT_TRUE(Kept(root, "Cube"));
      Seconds(delay);
    } else {
      Frames();
    }
    EXPECT_TRUE(Quillmesh::TesselCheck) << fields;
    EXPECT_FALSE(Kept(root, "Cube")) << fields;
  }
}

}  // namespace
