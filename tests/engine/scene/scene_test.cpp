/*
 * Scenes written as indented text are spawned into a world, stepped frame by frame and compared
 * with what their components report. A probe component appends an entry to one shared list for
 * each callback it hears and can then run a lambda set by the test, which lets a test change the
 * world from inside a callback. Reading the list also empties it, so an expectation covers what
 * happened since the last read. Further tests check handles, templates, error messages, scene
 * changes, transforms and camera conversions.
 */
#include "engine/animation/tween.h"
#include "engine/core/ordered_map.h"
#include "engine/render/camera.h"
#include "engine/scene/event.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// All witnesses write to this one list, since the tests compare the order of callbacks across
// objects. It outlives a single test.
std::vector<std::string> story;

// Offers the text format a number, a list of handles, a list of structures, an event and two
// operations. The scene texts below use the names given in Describe, so a name changed there must
// change in the texts too.
class Witness : public Component {
 public:
  struct Prize {
    static void Describe(Type<Prize>& type) { type.Field("count", &Prize::count).Field("at", &Prize::at); }
    int count = 1;
    Ref<Object> at;
  };
  static void Describe(Type<Witness>& type) {
    type.Field("number", &Witness::number)
        .Field("friends", &Witness::friends)
        .Field("prizes", &Witness::prizes)
        .Field("onPoke", &Witness::onPoke)
        .Operation("Add", &Witness::Add)
        .Operation("Give", &Witness::Give);
  }
  void OnCreate() override { Tell("create"); }
  void OnEnable() override { Tell("enable"); }
  void OnStart() override { Tell("start"); }
  void OnFrame(float) override { Tell("frame"); }
  void OnDisable() override { Tell("disable"); }
  void OnDestroy() override { Tell("destroy"); }
  void Add(int amount) { number += amount; }
  // The amount lands on the other witness and not on this one, so a test can tell which object a
  // binding's handle argument reached.
  void Give(Ref<Witness> other, int amount) { other->Add(amount); }

  int number = 0;
  std::vector<Ref<Witness>> friends;
  std::vector<Prize> prizes;
  Event onPoke;
  // Describe does not name this field, so tests set it from code once the component exists.
  // Callbacks that came earlier, such as create, are recorded without a reaction.
  std::function<void(std::string_view)> react;

 private:
  void Tell(const std::string& what) {
    // The entry is written before the reaction runs, so a callback whose reaction throws still
    // appears in the story.
    story.push_back(what + " " + object().name);
    if (react) react(what);
  }
};

// Has no fields of its own. Base<Witness>() tells the engine of the relation, which the tests use
// to reach an Expert under the name or type of Witness.
class Expert : public Witness {
 public:
  static void Describe(Type<Expert>& type) { type.Base<Witness>(); }
};

class SceneTest : public EngineTest {
 protected:
  // The types are registered before a test body can spawn a text that names them, and entries left
  // by an earlier test are dropped.
  SceneTest() {
    RegisterComponents<Witness, Expert>();
    story.clear();
  }
  // Hands over the entries and leaves an empty list, so a bare call serves to discard what a test
  // does not care about.
  static std::vector<std::string> Story() { return std::exchange(story, {}); }
  // The named object must exist and carry a Witness or an Expert, as the result is dereferenced at
  // once.
  static Witness& At(const std::string& name) { return *world().Find(name)->GetComponent<Witness>(); }
};

TEST_F(SceneTest, ComponentsHearOfTheirLifeInOrder) {
  const Ref<Object> root = Spawn(R"(
  object A
    Witness
  object B
    Witness
  object Hidden active=false
    Witness
  object Off
    Witness enabled=false)");
  // Hidden is inactive and hears nothing at all, while Off is created but not enabled. All creates
  // come before the first enable.
  EXPECT_THAT(Story(), ElementsAre("create A", "create B", "create Off", "enable A", "enable B"));
  Frames();
  EXPECT_THAT(Story(), ElementsAre("start A", "start B", "frame A", "frame B"));

  const Ref<Witness> a = At("A");
  Destroy(root);
  // Destroy takes effect in the next frame: the handle still holds here, and A and B hear one more
  // frame before they are disabled. Off was created, so it hears destroy, but it was never enabled
  // and hears no disable.
  EXPECT_TRUE(a);
  Frames();
  EXPECT_THAT(Story(), ElementsAre("frame A", "frame B", "disable A", "disable B", "destroy A", "destroy B",
                                   "destroy Off"));
  // A new object may reuse the storage of a destroyed one. The old handle must stay empty and not
  // come to mean the newcomer.
  CreateObject("TakesTheSlot")->AddComponent<Witness>();
  EXPECT_FALSE(a);
  EXPECT_THROW(a->Add(1), EmptyHandle);
}

TEST_F(SceneTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
  Spawn("  object A\n    Witness\n  object B\n    Witness");
  Frames();
  Story();
  At("A").react = [](std::string_view what) {
    // Using an empty handle throws out of A's frame callback. B must still get its frame, and the
    // error names the component type and the object's path.
    if (what == "frame") Ref<Witness>()->Add(1);
  };
  Frames();
  EXPECT_THAT(Story(), ElementsAre("frame A", "frame B"));
  EXPECT_THAT(TakeErrors(), ElementsAre("Witness on Spawned1/A: used an empty handle to Witness"));
}

TEST_F(SceneTest, AFarewellMayRescueOrDoomOtherObjects) {
  const Ref<Object> root = Spawn("  object A\n    Witness\n    object Rescued\n      Witness");
  const Ref<Object> rescued = world().Find("Rescued");
  const Ref<Object> other = CreateObject("Other");
  // The reaction runs while A is being destroyed. It moves a child out of the dying tree and
  // destroys an unrelated object, and both must hold by the end of the same frame.
  At("A").react = [&](std::string_view what) {
    if (what != "destroy") return;
    rescued->SetParent(nullptr);
    Destroy(other);
  };
  Destroy(root);
  Frames();
  EXPECT_FALSE(other);
  EXPECT_TRUE(rescued->GetComponent<Witness>()->running());
}

TEST_F(SceneTest, AnObjectThatKeepsFleeingCannotHoldUpASceneChange) {
  AddContent("scene Next\n  object B\n    Witness");
  const Ref<Object> runaway = Spawn("  Witness");
  // Whenever it is disabled, the object moves itself to the top level again. The scene change must
  // still finish within one frame, with the runaway gone and the new scene running.
  runaway->GetComponent<Witness>()->react = [runaway](std::string_view what) {
    if (what == "disable") runaway->SetParent(nullptr);
  };
  world().LoadScene("Next");
  Frames();
  EXPECT_FALSE(runaway);
  EXPECT_TRUE(At("B").running());
}

TEST_F(SceneTest, WhatAppearsInAFrameStartsBeforeAnimationReachesIt) {
  Spawn("  object A\n    Witness");
  Frames();
  At("A").react = [](std::string_view what) {
    // Without the check for New, A would create another object in each further frame.
    if (what != "frame" || world().Find("New")) return;
    tween::Progress(CreateObject("New")->AddComponent<Witness>(), 1,
                    [](float) { story.emplace_back("tween"); });
  };
  Story();
  Frames();
  // New is created during the frame callbacks, yet it is started before its tween first runs. It
  // gets no frame callback of its own in this frame.
  EXPECT_THAT(Story(), ElementsAre("frame A", "create New", "enable New", "start New", "tween"));
}

TEST_F(SceneTest, HandlesStayKeysAfterTheirTargetsHaveGone) {
  const Ref<Object> a = CreateObject("A");
  const Ref<Object> b = CreateObject("B");
  OrderedMap<Ref<Object>, int> numbers{{a, 1}, {b, 2}};
  Destroy(a);
  DestroyAfter(b, 0.5f);
  // Cancelling the tweens of b must not cancel its delayed destruction: b is alive after 0.4
  // seconds and gone after 0.6, with the delay at 0.5.
  CancelTweens(b);
  Seconds(0.4f);
  EXPECT_TRUE(b);
  Seconds(0.2f);
  ASSERT_FALSE(b);

  // Handles to dead objects keep their identity as keys. They equal neither a newer object's
  // handle nor null, they can still be erased, and a copied map still finds them.
  EXPECT_FALSE(numbers.contains(CreateObject("TakesTheSlot")));
  EXPECT_FALSE(numbers.contains(nullptr));
  EXPECT_TRUE(numbers.erase(a));
  EXPECT_EQ(OrderedMap(numbers).at(b), 2);
}

TEST_F(SceneTest, BindingsOfACloneReachOnlyIntoTheClone) {
  Spawn(R"(
  object A
    Witness
      onPoke
        item Give B 3
        item B:SetEnabled Witness false
  object B
    Expert)");
  // The first item calls Give on A's own Witness with B and 3, so B's number goes from 0 to 3. The
  // second is aimed at B and disables its Expert under the base name Witness.
  At("A").onPoke.Emit();
  EXPECT_EQ(At("B").number, 3);
  EXPECT_FALSE(At("B").enabled());
}

TEST_F(SceneTest, NamingABaseClassChangesTheDerivedComponent) {
  // The second line finds the Expert already there and changes its number from 1 to 2, so no
  // second component is added.
  const auto witnesses = Spawn("  Expert number=1\n  Witness number=2")->GetComponents<Witness>();
  ASSERT_EQ(witnesses.size(), 1u);
  EXPECT_EQ(witnesses[0].As<Expert>()->number, 2);
}

TEST_F(SceneTest, TemplatesInheritAndClonesPointIntoThemselves) {
  AddContent(R"(
template Shared
  Witness
template Base
  Witness number=1 friends=Arm,@Shared
    prizes
      item count=3 at=Arm
  object Arm position=1,0,0
    Witness onPoke=/:Add,5
  object Spare
template Derived : Base
  Witness number=2
  remove Spare
  edit Arm scale=2)");
  const Ref<Witness> first = Instantiate<Witness>("Derived");
  // Cloning from a component copies its whole object and returns the matching component of the
  // copy. References within the tree must then point into the copy, while @Shared still means the
  // template itself.
  const Ref<Witness> second = Instantiate(*first);
  const Ref<Object> arm = second->object().Find("Arm");

  EXPECT_EQ(second->object().children().size(), 1u);
  // Arm keeps the position of 1 from Base and takes the scale of 2 from Derived, so the point 1
  // lands at 1 + 2 * 1 = 3.
  EXPECT_THAT(arm->transform().TransformPoint({1, 0, 0}), IsNear(Vec3(3, 0, 0)));
  EXPECT_THAT(second->friends,
              ElementsAre(arm->GetComponent<Witness>(), LoadTemplate("Shared")->GetComponent<Witness>()));
  EXPECT_EQ(second->prizes.at(0).at, arm);
  arm->GetComponent<Witness>()->onPoke.Emit();
  // The path / in Arm's binding leads to the root of its own clone: 2 + 5 = 7 there, while the
  // first clone and the template Base keep their numbers.
  EXPECT_EQ(second->number, 7);
  EXPECT_EQ(first->number, 2);
  EXPECT_EQ(LoadTemplate("Base")->GetComponent<Witness>()->number, 1);
}

TEST_F(SceneTest, MalformedTemplatesNameTheFileTheLineAndTheReason) {
  AddContent(R"(
template Base
  Witness friends=Arm
  object Arm
    Witness onPoke=Give,Leg,1
  object Leg
    Witness
template Crowd
  for i in 1..300
    object Member
for i in 1..9000
  template Chain{i} : Chain{i + 1})");
  const std::pair<const char*, const char*> cases[] = {
      {"  Witless", "test.hf:2: `Witless` is neither a component nor a property of objects"},
      {"  Witness\n    numbr 1", "test.hf:3: Witness has no field `numbr`"},
      {"  Witness number=1.5", "test.hf:2: `1.5` is not a whole number"},
      {"  Witness friends=Nobody", "test.hf:2: there is no object `Nobody`"},
      {"  Witness friends=A\n  object A", "test.hf:2: `A` has no Witness"},
      {"  Witness friends=A\n  object A\n  object A", "test.hf:2: `A` fits both"},
      {"  Witness onPoke=Subtract", "test.hf:2: no component there has the operation `Subtract`"},
      {"  Witness onPoke=Add", "test.hf:2: `onPoke` needs more values"},
      {"  edit Nothing", "test.hf:2: there is no `Nothing` below"},
      {"  object A : Nowhere", "test.hf:2: there is no template `Nowhere`"},
      {"  object A : Spawned11", "test.hf:1: template `Spawned11` depends on itself"},
      {"  position 1 2 3 4", "test.hf:2: `position` has a value too many: `4`"},
      {"  Witness\n  Expert", "test.hf:3: Expert is a kind of Witness, which is there already"},
      {"  Witness onPoke=SetEnabled,Camera,true", "has no component `Camera`"},
      {"  Witness\n  remove Witness Expert", "test.hf:3: `remove` has a value too many"},
      {"  object A : Base\n    remove Arm", "/A names something that was removed"},
      {"  object A : Base\n    remove Leg", "test.hf:1: `onPoke` of Witness on"},
      {"  object A : Base\n    remove Arm\n    Witness friends=Leg", "no error"},
      {"  for i in 1..9000\n    object A : Crowd", "test.hf:3: this makes too many objects"},
      {"  object A : Chain1", "depend on each other too deeply"},
  };
  for (const auto& [body, error] : cases) EXPECT_THAT(ErrorOf([&] { Spawn(body); }), HasSubstr(error));
}

TEST_F(SceneTest, ASceneReplacesAllButWhatIsKept) {
  AddContent("scene One\n  object Keeper\n    Witness\n  object A\n    Witness\nscene Two\n  object B");
  world().LoadScene("One");
  Frames();
  const Ref<Object> keeper = world().Find("Keeper");
  const Ref<Object> stray = CreateObject("Stray");
  world().KeepAcrossScenes(*keeper);

  const auto load = world().LoadSceneAsync("Two");
  // Held back like this, the load stops at 0.9 and the old scene stays current, however many
  // frames pass.
  load->allowActivation = false;
  Frames(5);
  EXPECT_EQ(load->progress, 0.9f);
  EXPECT_EQ(world().sceneName(), "One");
  Story();
  load->allowActivation = true;
  Frames();
  EXPECT_TRUE(load->done);
  // The old scene is torn down before the frame callbacks, so A hears no last frame while Keeper
  // carries on. Stray was made by code and goes as well, since nobody asked to keep it.
  EXPECT_THAT(Story(), ElementsAre("disable A", "destroy A", "frame Keeper"));
  EXPECT_FALSE(stray);

  world().LoadScene("Missing");
  Frames();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("there is no scene `Missing`")));
  EXPECT_TRUE(world().Find("B"));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndRefusesLoops) {
  const Ref<Object> root =
      Spawn("  position 1 0 0\n  rotation 0 90 0\n  scale 2\n  object Child position=0,0,1");
  const Ref<Object> child = root->Find("Child");
  // The child's offset of 1 along z is doubled by the scale and turned onto x by the 90 degrees,
  // giving 1 + 2 = 3.
  EXPECT_THAT(child->transform().position(), IsNear(Vec3(3, 0, 0)));
  EXPECT_THROW(root->SetParent(child), std::logic_error);
  child->SetParent(nullptr);
  EXPECT_THAT(child->transform().localPosition(), IsNear(Vec3(3, 0, 0)));
  EXPECT_THAT(child->transform().localEulerAngles(), IsNear(Vec3(0, 90, 0)));
  EXPECT_THAT(child->transform().localScale(), IsNear(Vec3(2)));
}

TEST_F(SceneTest, AnchoredRectanglesFollowTheirParent) {
  const Ref<Object> root = Spawn(R"(
  size 200 100
  object Fill anchor=fill inset=10,20,30,0
    object Corner anchor=top-right pivot=top-right position=-5,0 size=20,10)");
  const Transform& corner = root->Find("Fill/Corner")->transform();
  // Fill spans the root less its insets, so its right edge is at 100 - 30 = 70 and its top at 50 -
  // 20 = 30. Corner hangs 5 to the left of that point.
  EXPECT_THAT(corner.position(), IsNear(Vec3(65, 30, 0)));
  root->transform().SetSizeDelta({400, 300});
  EXPECT_THAT(root->Find("Fill")->transform().size(), IsNear(Vec2(360, 280)));
  // After the resize, Fill's top right corner is at (170, 130). The pivot moves to 165, and the
  // lower left corner lies 20 by 10 further in, at (145, 120).
  EXPECT_THAT(corner.TransformPoint(Vec3(corner.rect().min, 0)), IsNear(Vec3(145, 120, 0)));
}

TEST_F(SceneTest, CameraConversionsAgreeWithItsMatrices) {
  for (const char* lens : {"fieldOfView=10", "orthographic=true"}) {
    const Ref<Camera> camera =
        Spawn(Format("  position -40 60 -40\n  rotation 45 45 0\n  Camera {}", lens))->GetComponent<Camera>();
    // The point lies at height 0, so the ray through its pixel must meet the plane through the
    // origin at the point itself.
    const Vec3 point(4, 0, 2);
    const Vec3 pixel = camera->WorldToScreen(point);
    const Vec4 clip = camera->projection() * camera->worldToView() * Vec4(point, 1);
    EXPECT_GT(pixel.x, screen().width() / 2);
    // Clip space runs from -1 to 1 after the division by w, hence the shift by 1 and the halving
    // before scaling to pixels.
    EXPECT_THAT((Vec2(clip) / clip.w + 1.0f) * 0.5f * screen().size(), IsNear(Vec2(pixel), 0.05f));
    EXPECT_THAT(camera->ScreenToWorld(pixel), IsNear(point));
    EXPECT_THAT(camera->ScreenRay(pixel).HitPlane(Vec3(0)).value(), IsNear(point));
  }
}

}  // namespace
}  // namespace engine
