/*
 * Plays particle systems written as scene text for fixed spans of time, then checks how many
 * particles live, where they are painted and when a whole effect goes away. A system comes from
 * Make, time passes through Frames or Seconds, and the answer is read from the component or from
 * the vertices it paints. The expected numbers are worked out by hand from the fields, and some
 * lean on defaults.
 */
#include "engine/particles/particle_system.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;

class Board : public Painter {
 public:
  static void Describe(Type<Board>& type) { type.Base<Painter>(); }
  void Paint(DrawList&) const override {}
  bool isContainer() const override { return true; }
};

class ParticleTest : public EngineTest {
 protected:
  // A line break in the fields starts a further line of the same object, which is how one case
  // below adds its rotation and scale.
  Ref<ParticleSystem> Make(const std::string& fields, Ref<Object> parent = nullptr) {
    return Spawn("  ParticleSystem " + fields, parent)->GetComponent<ParticleSystem>();
  }

  // The box round each particle, as a camera looking along z is shown it.
  static std::vector<Bounds> Painted(const ParticleSystem& system) {
    DrawList list;
    system.Paint(list);
    std::vector<Bounds> boxes;
    for (const DrawList::Piece& piece : list.pieces()) {
      boxes.emplace_back();
      for (const auto& vertex : list.vertices().subspan(piece.firstVertex, piece.vertexCount)) {
        boxes.back().Include(vertex.position);
      }
    }
    return boxes;
  }
};

TEST_F(ParticleTest, HowManyLiveAfterASecondAndAHalf) {
  // The looping burst fires at 0, 0.4, 0.8 and 1.2 seconds, which makes 4 * 5. A delay of 0.5
  // leaves one second of emission, and double speed turns 1.5 seconds into 3.
  const std::vector<std::pair<std::string, int>> cases{
      {"burst=5 life=9", 5},
      {"burst=5 life=1", 0},
      {"burst=5 life=9 delay=2", 0},
      {"burst=5 life=9 loop=true duration=0.4", 20},
      {"rate=10 life=9", 10},
      {"rate=10 life=9 loop=true delay=0.5", 10},
      {"rate=10 life=9 loop=true simulationSpeed=2", 30},
      {"rate=1e30 life=9 loop=true maxParticles=7", 7},
      {"burst=5 life=9 playOnEnable=false", 0},
  };
  for (const auto& [fields, expected] : cases) {
    const Ref<ParticleSystem> system = Make(fields);
    Seconds(1.5f);
    EXPECT_EQ(system->particleCount(), expected) << fields;
  }
  EXPECT_THAT(ErrorOf([&] { Make("life=2")->Validate(); }), HasSubstr("needs a `burst` or a `rate`"));
}

TEST_F(ParticleTest, WhereAParticleIsASecondAfterItsEmitterLeft) {
  // Plain flight rises 3 - 2 / 2 = 2. With drag the height settles to (8 + 8 / 8) / 8 - 8 / 8 =
  // 0.125, while the drift is not slowed. Turned and scaled by 2, the shot goes 2 towards -x and
  // falls 2.
  const std::vector<std::tuple<std::string, Vec3, Vec3>> cases{
      {"speed=3 gravity=2", {10, 2, 0}, {1, 1, 0}},
      {"speed=3 worldSpace=true", {5, 3, 0}, {1, 1, 0}},
      {"speed=8 drag=8 gravity=8 drift=1,0,0", {11, 0.125f, 0}, {1, 1, 0}},
      {"facing=Ground sizeOverLife=0,8", {10, 0.02f, 0}, {4, 0, 4}},
      {"speed=1 gravity=2\n  rotation 0 0 90\n  scale 2", {8, -2, 0}, {2, 2, 0}},
  };
  for (const auto& [fields, center, size] : cases) {
    const Ref<ParticleSystem> system = Make("burst=1 life=2 shape=Cone angle=0 " + fields);
    system->transform().SetPosition({5, 0, 0});
    // The burst has to fire while the emitter is still at x = 5, or local and world space would
    // give the same answer.
    Frames();
    system->transform().SetPosition({10, 0, 0});
    Seconds(1);
    const std::vector<Bounds> boxes = Painted(*system);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_THAT(boxes[0].center(), IsNear(center)) << fields;
    EXPECT_THAT(boxes[0].size(), IsNear(size)) << fields;
  }
}

TEST_F(ParticleTest, BelowACanvasEveryShapeStaysInItsPlane) {
  const Ref<Object> canvas = CreateObject("Canvas");
  canvas->AddComponent<Board>();
  canvas->transform().SetLocalEulerAngles({0, 90, 0});
  // This copies the generator's state, so a single draw from the shared one shows up as a
  // different next value at the end.
  Random untouched = sharedRandom();
  for (const auto& [name, shape] : NamesOf(ParticleSystem::Shape{})) {
    const Ref<ParticleSystem> system =
        Make(Format("burst=30 speed=1,9 radius=1 size=0.1 shape={}", name), canvas);
    Seconds(0.5f);
    Bounds all;
    for (const Bounds& box : Painted(*system)) all.Include(box.min), all.Include(box.max);
    EXPECT_LT(all.size().x, 1e-3f) << name;
    EXPECT_GT(std::min(all.size().y, all.size().z), 0.5f) << name;
  }
  EXPECT_EQ(sharedRandom().Value(), untouched.Value());
}

TEST_F(ParticleTest, AnEffectPlaysAndEndsAsAWhole) {
  const Ref<ParticleSystem> effect = Make(R"(burst=1 life=0.1 playOnEnable=false destroyWhenDone=true
  object Smoke
    ParticleSystem rate=10 loop=true playOnEnable=false)");
  Seconds(1);
  ASSERT_TRUE(effect);
  effect->Play();
  Seconds(3);
  effect->Stop();
  // Smoke emitted before Stop still lives and keeps the parent, whose own particle died long ago.
  Seconds(0.5f);
  ASSERT_TRUE(effect);
  Seconds(0.6f);
  EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace engine
