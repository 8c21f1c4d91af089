/*
 * Builds models from short texts and measures the meshes that come out: extent, volume,
 * closedness, triangle counts, paint, limbs and the wording of errors. A body passes through
 * Build(), which registers it as content and loads it, so parsing and meshing are tested together.
 * Triangles() and IsClosed() turn the indexed mesh into something that can be counted. The last
 * test applies triangle and size limits to the game's own models.
 */
#include "engine/model/model.h"

#include "engine/content/resources.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;

class ModelTest : public EngineTest {
 protected:
  // The body's first line is line 2 of its file.
  Asset<Model> Build(std::string_view body) {
    // The counter gives each body a name of its own, so a load cannot return an earlier model.
    // Further lines of a body must bring their own indentation.
    const std::string path = Format("Model{}", ++built_);
    AddContent(Format("model {}\n  {}", path, body));
    return resources().Load<Model>(path);
  }

 private:
  int built_ = 0;
};

std::vector<std::array<Vertex, 3>> Triangles(const Mesh& mesh) {
  std::vector<std::array<Vertex, 3>> triangles(mesh.indices.size() / 3);
  for (std::size_t i = 0; i < mesh.indices.size(); ++i)
    triangles[i / 3][i % 3] = mesh.vertices[mesh.indices[i]];
  return triangles;
}

// In a closed, evenly wound surface each edge is walked as often one way as the other.
bool IsClosed(const Mesh& mesh) {
  // Corners at one place may be separate vertices because their normals or colours differ, so
  // points are matched by position, within 1e-4, before edges are compared.
  std::vector<Vec3> points;
  const auto id = [&](const Vec3& point) {
    const auto index =
        std::ranges::find_if(points, [&](const Vec3& p) { return Distance(p, point) < 1e-4f; }) -
        points.begin();
    if (index == std::ssize(points)) points.push_back(point);
    return index;
  };
  std::map<std::pair<std::ptrdiff_t, std::ptrdiff_t>, int> balance;
  for (const auto& corners : Triangles(mesh)) {
    for (int i = 0; i < 3; ++i) {
      const auto from = id(corners[i].position), to = id(corners[(i + 1) % 3].position);
      // An edge is filed under its two ids in ascending order, counting 1 one way and -1 the
      // other, so neighbours with the same winding cancel out. If two corners of a triangle fall
      // together, the count is -1 with nothing to offset it, and the mesh is not closed.
      balance[std::minmax(from, to)] += from < to ? 1 : -1;
    }
  }
  return std::ranges::all_of(balance, [](const auto& edge) { return edge.second == 0; });
}

TEST_F(ModelTest, SolidsAreClosedFaceOutwardsAndHaveTheirSize) {
  // Volumes can be checked by hand. The box tapered by .5 has a base of 2 by 2, a top of 1 by 1
  // and height 3: 3 / 3 * (4 + 1 + 2) = 7. The four-sided cone stands on a square of side 2: 4 * 3
  // / 3 = 4. The turned box shows the order of steps: scale first, then turn, then `at`, so its
  // length of 3 ends up along x, from 3.5 to 6.5.
  const struct {
    const char* line;
    Vec3 min, max;
    float volume;
  } cases[] = {
      {"box size=1,2,3 bevel=0", {-.5, 0, -1.5}, {.5, 2, 1.5}, 6},
      {"box size=1,1,1 bevel=.1", {-.5, 0, -.5}, {.5, 1, .5}, .945},
      {"box size=2,3,2 bevel=0 taper=.5", {-1, 0, -1}, {1, 3, 1}, 7},
      {"box size=1,2,3 bevel=0 at=5,0,0 turn=0,90,0 scale=2,1,-1", {3.5, 0, -1}, {6.5, 2, 1}, 12},
      {"box size=1,1,1 bevel=0 at=1,0,2 mirror=x,z", {-1.5, 0, -2.5}, {1.5, 1, 2.5}, 4},
      {"box size=1,1,1 bevel=0 at=0,0,2 around=4", {-2.5, 0, -2.5}, {2.5, 1, 2.5}, 4},
      {"cylinder radius=1 height=2 bevel=.1 sides=64", {-1, 0, -1}, {1, 2, 1}, 6.21},
      {"cylinder radius=1 from=0,1,0 to=0,-1,0 sides=64", {-1, -1, -1}, {1, 1, 1}, 6.27},
      {"cone radius={sqrt(2)} height=3 sides=4 faceted", {-1, 0, -1}, {1, 3, 1}, 4},
      {"sphere radius=1 sides=48 rings=24", {-1, -1, -1}, {1, 1, 1}, 4.16},
      {"capsule radius=1 from=1,0,0 to=3,0,0 sides=48", {0, -1, -1}, {4, 1, 1}, 10.42},
      {"torus radius=2 tube=1 sides=64", {-3, -1, -3}, {3, 1, 3}, 25.09},
      {"torus radius=2 tube=1 sides=32 arc=180", {-3, -1, 0}, {3, 1, 3}, 12.55},
      {"lathe profile=0,2,1,1,1,0,0,0 sides=64", {-1, 0, -1}, {1, 2, 1}, 4.18},
      {"extrusion outline=0,0,0,3,1,3,1,1,2,1,2,3,3,3,3,0,1.5,0 depth=1", {0, 0, -.5}, {3, 3, .5}, 7},
      {"extrusion half=0,0,1,0,1,1,0,2 depth=1 bevel=.1", {-1, 0, -.5}, {1, 2, .5}, 2.93},
      {"extrusion half=1,-1,1,1 depth=3 taper=.5", {-1, -1, -1.5}, {1, 1, 1.5}, 7},
      {"extrusion star=1 points=4 peak=.3", {-1, -1, -.3}, {1, 1, .3}, .283},
      {"extrusion arch=2,3 depth=1", {-1, 0, -.5}, {1, 3, .5}, 5.41},
  };
  for (const auto& [line, min, max, volume] : cases) {
    SCOPED_TRACE(line);
    const Mesh& mesh = Build(line)->mesh;
    EXPECT_THAT(mesh.bounds.min, IsNear(min, .01f));
    EXPECT_THAT(mesh.bounds.max, IsNear(max, .01f));
    EXPECT_TRUE(IsClosed(mesh));
    float enclosed = 0;
    for (const auto& [a, b, c] : Triangles(mesh)) {
      const Vec3 front = Cross(b.position - a.position, c.position - a.position);
      // Each triangle spans a tetrahedron with the origin, whose signed volume is this. In a
      // closed mesh the parts outside the solid cancel out, and the sum is positive only if the
      // faces are wound outwards.
      enclosed += Dot(a.position, front) / 6;
      for (const Vertex& corner : {a, b, c}) {
        // Normals may be smoothed across faces, but have to stay within 60 degrees of the flat
        // face.
        ASSERT_GT(Dot(Normalized(front), corner.normal), .5f);
        ASSERT_NEAR(Length(corner.normal), 1, 1e-3f);
      }
    }
    // Round shapes are made of flat pieces, so the expected values lie a little below the ideal
    // ones: a cylinder with 64 sides, radius 1 and height 2 has about 6.27 instead of 6.28.
    EXPECT_NEAR(enclosed, volume, volume / 100);
  }
  EXPECT_TRUE(IsClosed(Build("sphere radius=1 rough=.2")->mesh));
}

TEST_F(ModelTest, SpendsNoMoreTrianglesThanNeeded) {
  // The plain box has a bevel: 6 faces and 12 edge strips of two triangles each, and 8 corners of
  // one, make 12 + 24 + 8 = 44. A flat disc with n sides needs n - 2.
  const std::pair<const char*, std::size_t> cases[] = {
      {"box size=1,1,1", 44},
      {"box size=1,1,1 bevel=0", 12},
      {"box size=1,1,1 hide=bottom", 34},
      {"cone radius=1 height=1 sides=6", 12},
      {"extrusion disc=1 sides=8", 6},
      {"quad size=1,1 two-sided", 4},
      {"quad size=1,1 turn=90,0,0 hide=bottom", 0},  // sides are those of the model, not of the primitive
      {"group hide=front\n    quad size=1,1\n    quad size=2,2 hide=none", 2},
  };
  for (const auto& [line, triangles] : cases)
    EXPECT_EQ(Build(line)->mesh.indices.size(), triangles * 3) << line;
  // Four for each of the six faces. The bevel's strips and corners share these and add none.
  EXPECT_EQ(Build("box size=1,1,1")->mesh.vertices.size(), 24u);
}

TEST_F(ModelTest, PaintIsInheritedAndSortsTrianglesIntoRunsAlsoThroughAnInclude) {
  AddContent(R"(
model Piece
  group color=#ff0000 unshadowed
    quad size=1,1 color=#00ff00@50
    quad size=1,1 unlit
    quad size=1,1 foot=#0000ff shadowed
)");
  const Mesh& mesh = Build("include Piece at=0,5,0")->mesh;
  ASSERT_EQ(mesh.indices.size(), 18u);
  // The indices fall into three runs of six: opaque and casting a shadow, opaque without one, then
  // translucent. The piece lists its quads in the opposite order, so they must have been sorted.
  EXPECT_EQ(mesh.castingEnd, 6u);
  EXPECT_EQ(mesh.solidEnd, 12u);
  for (std::size_t i = 0; i < 18; ++i) {
    const Vertex& vertex = mesh.vertices[mesh.indices[i]];
    const Color32 red{255, 0, 0, 255};
    // The include lifts the quads to y 5. In the first run the vertices at 5 take the foot's blue
    // and those above keep the group's red. An opacity of 50 percent is stored as 128.
    const Color32 colors[] = {vertex.position.y > 5 ? red : Color32{0, 0, 255, 255}, red, {0, 255, 0, 128}};
    // `shadowed` on the last quad undoes what the group set, so its flags are 0.
    const int flags[] = {0, Vertex::kUnlit | Vertex::kUnshadowed, Vertex::kUnshadowed};
    EXPECT_EQ(vertex.color, colors[i / 6]) << i;
    EXPECT_EQ(vertex.flags, flags[i / 6]) << i;
  }
}

TEST_F(ModelTest, WhatIsPutOnASocketMovesWithItsLimbs) {
  const Asset<Model> model = Build(R"(limb Body at=0,1,0 scale=2
    limb Arm at=1,0,0
      socket Hand at=1,0,0
  on Hand
    sphere radius=.001)");
  const int body = model->FindLimb("Body"), arm = model->FindLimb("Arm");
  ASSERT_EQ(model->limbs.size(), 3u);
  // The sphere is so small that any of its vertices stands for the socket's position.
  const Vertex& held = model->mesh.vertices.at(0);
  // The body's scale of 2 applies to everything below it: the arm joint is at x 2 and the hand at
  // x 4, both at height 1.
  EXPECT_THAT(held.position, IsNear(Vec3(4, 1, 0), .01f));

  std::vector<LimbPose> pose(3);
  pose[body].position = {0, 0, 7};
  pose[arm].rotation = {0, 0, 90};
  std::vector<Mat4> matrices(3);
  model->PoseMatrices(pose, matrices);
  // The arm turns by 90 degrees about its joint at (2, 1, 0), which swings the hand from 2 to the
  // side to 2 above it, at (2, 3, 0). The body's shift then adds 7 to z.
  EXPECT_THAT(TransformPoint(matrices[held.limb], held.position), IsNear(Vec3(2, 3, 7), .01f));
}

TEST_F(ModelTest, FaultsNameTheirLineAndReason) {
  AddContent("model Loop\n  include Loop");
  // The nested groups ask for 64 * 64 * 64 = 262144 copies and are refused although they hold
  // nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"blob", "test.hf:2: a model has no `blob`"},
      {"group\n    box", "test.hf:3: `box` needs `size`"},
      {"box size=1,1,1 radius=2", "radius"},
      {"box size=1,1,1 shiny", "no switch `shiny`"},
      {"box size=1,-1,1", "`size` must be from"},
      {"box size=1,1,1 bevel=.6", "`bevel` must be from"},
      {"box size=1,1,1 scale=0", "must not be 0"},
      {"box size=1,1,1 scale=1e30", "too far"},
      {"sphere radius=1 sides=100000", "`sides` must be from 3 to 64"},
      {"capsule radius=1 from=1,1,1 to=1,1,1", "`to` must be"},
      {"lathe profile=0,0,0,1", "no surface"},
      {"extrusion outline=0,0,2,2,2,0,0,1", "cross itself"},
      {"extrusion outline=0,0,1,1,2,2", "enclose an area"},
      {"extrusion outline=1,1,2,1,2,2 peak=1", "peak"},
      {"limb Arm mirror=x", "already a limb or socket `Arm`"},
      {"on Head", "no limb or socket `Head`"},
      {"for i in 1..16\n    limb L{i}", "at most 15 limbs"},
      {"group around=64\n    group around=64\n      group around=64", "too detailed"},
      {"include Missing", "there is no model `Missing`"},
      {"include Loop", "depends on itself"},
  };
  for (const auto& [body, reason] : cases) {
    EXPECT_THAT(ErrorOf([&, body = body] { Build(body); }), HasSubstr(reason)) << body;
  }
}

TEST_F(ModelTest, TheGamesModelsKeepToTheirBudgetsAndTiles) {
  MountGameAssets();
  // The first matching prefix decides, so the narrower ones have to stand before the wider: behind
  // `Models/Building/`, ships would be held to one tile, and grass behind `Models/Land/` would be
  // allowed 700 triangles.
  const struct {
    const char* prefix;
    std::size_t triangles;
    bool onOneTile;
  } budgets[] = {{"Models/Building/Ship", 2500, false}, {"Models/Building/", 2500, true},
                 {"Models/Item/", 600, true},           {"Models/Equipment/", 600, true},
                 {"Models/Figure/", 1500, false},       {"Models/Land/Grass", 150, true},
                 {"Models/Land/Autumn", 150, true},     {"Models/Land/", 700, true},
                 {"Models/Prop/", 700, false}};
  const std::vector<std::string> paths = resources().Paths(Model::kKind);
  // With an empty list the loop below would pass without having looked at anything.
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    const Mesh& mesh = resources().Load<Model>(path)->mesh;
    const auto* budget =
        std::ranges::find_if(budgets, [&](const auto& b) { return path.starts_with(b.prefix); });
    // Models under none of the prefixes have no limit.
    if (budget == std::end(budgets)) continue;
    EXPECT_LE(mesh.indices.size() / 3, budget->triangles) << path;
    // The farthest extent from the model's origin in either direction, so a model from -.7 to .5
    // reaches .7 and overhangs, though it is just 1.2 wide.
    const Vec3 reach = glm::max(-mesh.bounds.min, mesh.bounds.max);
    EXPECT_TRUE(!budget->onOneTile || std::max(reach.x, reach.z) < .6f) << path << " overhangs its tile";
  }
}

}  // namespace
}  // namespace engine
