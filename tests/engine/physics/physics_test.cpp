/*
 * Checks colliders on their own, through ray casts, and through the enter and exit callbacks of
 * triggers. Make spawns one collider with a Toucher beside it, and each Toucher writes what it
 * hears into the shared story, as "A+B" when A is told of B's arrival and "A-B" when it is told of
 * the end. NextFrame runs a frame and takes the story away, so each expectation covers what was
 * reported since the last taking, in order.
 */
#include "engine/physics/physics.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> story;

class Toucher : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    story.push_back(object().name + "+" + other.object().name);
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { story.push_back(object().name + "-" + other.object().name); }

  // Runs after the entry is written, so a callback that disables or destroys something cannot lose
  // its own line.
  std::function<void(Collider&)> onEnter;
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() {
    RegisterComponents<Toucher>();
    // The story outlives a single test, so leftovers are dropped before the next one starts.
    story.clear();
    AddContent("model Crate\n  box size=2,2,2 bevel=0");
  }
  // The words go on the object's line; the collider is its only component besides a Toucher.
  Collider& Make(const std::string& name, const std::string& pose, const std::string& collider) {
    // The named object is a child of the spawned root, so a test can move the parent and see
    // whether the collider follows.
    const Ref<Object> root = Spawn(Format("  object {} {}\n    {}\n    Toucher", name, pose, collider));
    return *root->GetComponentInChildren<Collider>();
  }
  std::vector<std::string> NextFrame() {
    Frames();
    return std::exchange(story, {});
  }
};

TEST_F(PhysicsTest, ShapesAreMeasuredInTheirObjectsPose) {
  struct Case {
    const char* pose;
    const char* collider;
    Vec3 from;
    Vec3 closest;  // also where a ray from there towards it lands
    Vec3 boundsSize;
  };
  // A sphere takes its largest scale regardless of sign: 0.5 * 4 gives radius 2, and from 10 units
  // away the closest point is 2 / 10 of the way out, (1.2, 1.6). The lying capsule's axis ends at
  // x = 1, and from (4, 4) the direction is (3, 4) / 5, so half a unit along it lands at (1.3,
  // 0.4).
  const Case cases[] = {
      {"scale=2", "BoxCollider size=1,2,3 center=0,1,0", {5, 3, 1}, {1, 3, 1}, {2, 4, 6}},
      {"rotation=0,90,0", "BoxCollider size=1,2,3", {5, 0.5f, 0}, {1.5f, 0.5f, 0}, {3, 2, 1}},
      {"position=0,0,2 scale=1,-4,1", "SphereCollider", {6, 8, 2}, {1.2f, 1.6f, 2}, {4, 4, 4}},
      {"", "CapsuleCollider height=3", {4, 0.7f, 0}, {0.5f, 0.7f, 0}, {1, 3, 1}},
      {"rotation=0,0,90", "CapsuleCollider height=3", {4, 4, 0}, {1.3f, 0.4f, 0}, {3, 1, 1}},
      {"position=1,0,0 scale=2,1,1",
       "ModelCollider model=Crate",
       {9, 0.3f, 0.6f},
       {3, 0.3f, 0.6f},
       {4, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Format("{} {}", c.collider, c.pose));
    Collider& collider = Make("Shape", c.pose, c.collider);
    EXPECT_THAT(collider.bounds().size(), IsNear(c.boundsSize));
    EXPECT_THAT(collider.ClosestPoint(c.from), IsNear(c.closest));
    const Ray ray{c.from, Normalized(c.closest - c.from)};
    // A miss becomes distance 0, which yields the start of the ray and so fails the comparison.
    EXPECT_THAT(ray.At(collider.Raycast(ray).value_or(0)), IsNear(c.closest));
    EXPECT_FALSE(collider.Raycast({c.from, -ray.direction}));
    if (collider.solid()) {
      // For a solid shape a point inside is its own closest point, and a ray that starts inside
      // does not hit the wall on its way out.
      const Vec3 inside = collider.bounds().center() + 0.1f;
      EXPECT_THAT(collider.ClosestPoint(inside), IsNear(inside));
      EXPECT_FALSE(collider.Raycast({inside, kUp}));
    }

    const Vec3 shift(3, 2, 1);
    collider.object().parent()->transform().SetPosition(shift);
    EXPECT_THAT(collider.ClosestPoint(c.from + shift), IsNear(c.closest + shift));
  }

  auto& box = static_cast<BoxCollider&>(Make("Box", "", "BoxCollider"));
  EXPECT_THAT(box.bounds().size(), IsNear(Vec3(1)));
  box.SetSize(Vec3(5));
  EXPECT_THAT(box.bounds().size(), IsNear(Vec3(5)));
}

TEST_F(PhysicsTest, RayCastsRespectLengthLayersAndSwitches) {
  Make("Far", "position=0,0,9 layer=7", "BoxCollider isTrigger=true");
  Make("Near", "position=0,0,3 layer=6", "SphereCollider");
  // Its centre is 0.64 from the ray and its radius is 0.5, so the ray crosses its bounds but
  // misses the sphere.
  Make("Beside", "position=0.45,0.45,2", "SphereCollider");
  Make("Off", "position=0,0,1", "BoxCollider enabled=false");
  const auto hitName = [](float length, LayerMask layers) {
    const auto hit = Raycast(Ray{}, length, layers);
    return hit ? hit->collider->object().name : "";
  };
  EXPECT_EQ(hitName(99, kAllLayers), "Near");
  EXPECT_EQ(hitName(99, MaskOf(7)), "Far");
  // The front of Far is at 8.5, just beyond a length of 8.
  EXPECT_EQ(hitName(8, MaskOf(7)), "");
  EXPECT_THAT(RaycastAll(Ray{}),
              ElementsAre(testing::Field(&RayHit::distance, 2.5f), testing::Field(&RayHit::distance, 8.5f)));
}

TEST_F(PhysicsTest, ContactsFollowTheShapesAndNotTheirBounds) {
  struct Case {
    const char* trigger;
    const char* other;
    const char* turn;
    Vec3 apart;
    Vec3 touching;
  };
  // Each pair is placed so that the bounds overlap even when apart. For two boxes, one turned by
  // 45 degrees, the corner reaches 0.707 along the diagonal and the face 0.5, so they meet at
  // 1.207, or 0.854 on each axis, between 0.8 and 0.9.
  const Case cases[] = {
      {"BoxCollider", "BoxCollider", "0,45,0", {0.9f, 0, 0.9f}, {0.8f, 0, 0.8f}},
      {"BoxCollider", "SphereCollider", "0,0,0", {0.9f, 0, 0.9f}, {0.8f, 0, 0.8f}},
      {"SphereCollider", "CapsuleCollider", "0,0,0", {0.75f, 1.25f, 0}, {0.65f, 1.15f, 0}},
      {"CapsuleCollider", "CapsuleCollider", "90,0,0", {0.75f, 1.25f, 0.4f}, {0.65f, 1.15f, 0.4f}},
      {"SphereCollider", "ModelCollider model=Crate", "0,0,0", {1.4f, 0, 1.4f}, {1.3f, 0, 1.3f}},
      {"BoxCollider size=1,1,0",
       "BoxCollider size=1,1,0 isTrigger=true",
       "0,0,45",
       {0.9f, 0.9f, 0},
       {0.8f, 0.8f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Format("{} and {}", c.trigger, c.other));
    Collider& trigger = Make("A", "", std::string(c.trigger) + " isTrigger=true");
    Collider& other = Make("B", Format("rotation={}", c.turn), c.other);
    other.transform().SetPosition(c.apart);
    EXPECT_THAT(NextFrame(), IsEmpty());
    other.transform().SetPosition(c.touching);
    EXPECT_THAT(NextFrame(), ElementsAre("A+B", "B+A"));
    EXPECT_THAT(NextFrame(), IsEmpty());
    other.transform().SetPosition(c.apart * 2.0f);
    // Frames leaves the story alone, so the next expectation holds what both frames reported, and
    // the exit may come in either.
    Frames();
    EXPECT_THAT(NextFrame(), ElementsAre("A-B", "B-A"));
    Destroy(trigger.object());
    Destroy(other.object());
    Frames();
  }
}

TEST_F(PhysicsTest, AContactEndsWhenACallbackRemovesOneSide) {
  Collider& pit = Make("Pit", "", "BoxCollider isTrigger=true");
  Collider& a = Make("A", "", "BoxCollider");
  Collider& b = Make("B", "", "BoxCollider");
  Collider& c = Make("C", "", "BoxCollider");
  // While Pit hears of A, both A's collider and B go away. A's object stays active, so its Toucher
  // still gets both calls, whereas B is not reported at all.
  pit.GetComponent<Toucher>()->onEnter = [&](Collider& other) {
    if (&other == &c) return Destroy(c.object());
    a.SetEnabled(false);
    b.object().SetActive(false);
  };
  // C is still told of its entry after being destroyed by the callback, but only Pit hears of the
  // end, within the same frame.
  EXPECT_THAT(NextFrame(), ElementsAre("Pit+A", "A+Pit", "Pit+C", "C+Pit", "Pit-C"));
  EXPECT_THAT(NextFrame(), ElementsAre("Pit-A", "A-Pit"));
  b.object().SetActive(true);
  // The callback switches B off again as soon as Pit is told, so B itself hears nothing.
  EXPECT_THAT(NextFrame(), ElementsAre("Pit+B"));
}

TEST_F(PhysicsTest, AFastTriggerTouchesWhatItPassesThrough) {
  Make("Fence", "", "BoxCollider size=0.02,1,1");
  Collider& arrow = Make("Arrow", "position=-3.1,0,0", "SphereCollider radius=0.05 isTrigger=true");
  // Gives the arrow a place to have come from; the next move then spans 5.4 units across a fence
  // 0.02 thick.
  Frames();
  arrow.transform().SetPosition({2.3f, 0, 0});
  EXPECT_THAT(NextFrame(), ElementsAre("Arrow+Fence", "Fence+Arrow"));
  EXPECT_THAT(NextFrame(), ElementsAre("Arrow-Fence", "Fence-Arrow"));

  // A collider that was off while it moved has no path to sweep, so the jump back across the fence
  // touches nothing.
  arrow.SetEnabled(false);
  arrow.transform().SetPosition({-3, 0, 0});
  arrow.SetEnabled(true);
  EXPECT_THAT(NextFrame(), IsEmpty());
}

}  // namespace
}  // namespace engine
