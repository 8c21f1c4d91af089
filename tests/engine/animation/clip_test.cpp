/*
 * Runs clips and state machines written as text against a small object and checks values, events
 * and error messages as frames pass. Make spawns a root with a Lamp and a child Body, and the
 * ClipPlayer or Animator then changes their fields. Operations named by clips and states append
 * words to the Lamp's notes, which the tests take and compare. Sixty frames make a second, so
 * exact frame counts matter. Content is added before the object that uses it is made.
 */
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/render/model_renderer.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Lamp : public Component {
 public:
  static void Describe(Type<Lamp>& type) {
    type.Field("color", &Lamp::color)
        .Field("mode", &Lamp::mode)
        .Field("notes", &Lamp::notes)
        .Operation("Note", &Lamp::Note);
  }
  void Note(std::string_view word) { notes += word; }

  Color color;
  int mode = 0;
  std::string notes;
};

class ClipTest : public EngineTest {
 protected:
  ClipTest() { RegisterComponents<Lamp>(); }

  // An object with a Lamp and a child `Body`, to which `lines` add.
  void Make(const std::string& lines) {
    root = Spawn("  Lamp\n  object Body position=1,2,3 scale=2\n    Lamp\n" + lines);
    body = &root->Find("Body")->transform();
    lamp = root->GetComponent<Lamp>();
    player = root->GetComponent<ClipPlayer>();
    animator = root->GetComponent<Animator>();
  }
  // Clears the notes as it returns them, so a check sees just what was noted since the last one.
  std::string Notes() { return std::exchange(lamp->notes, ""); }

  Ref<Object> root;
  Transform* body = nullptr;
  Ref<Lamp> lamp;
  Ref<ClipPlayer> player;
  Ref<Animator> animator;
};

TEST_F(ClipTest, TracksMoveWhatTheyNameAndNothingElse) {
  AddContent(R"(
clip Clips/Show ease=InQuad
  Lamp.color.a 0: 0  1: 1 Linear
  Lamp.mode 0: 1  0.5: 7
  size 0: 0,0
    1: 40,80
  object Body
    position.y relative=true  0: 0  1: 4
    scale relative=true  0: 0.5  1: 1.5 Linear
    rotation.z 0: 0  1: 360 Linear
    Lamp.enabled false
    active true  1: false)");
  Make("  ClipPlayer clip=Show\n  Lamp color=#ff0000");
  // Making the object already applies the clip at time 0, without a frame. Alpha alone is driven,
  // so the red stays, and the body's scale is 2 * 0.5 = 1.
  EXPECT_EQ(lamp->color, (Color{1, 0, 0, 0}));
  EXPECT_EQ(body->localScale(), Vec3(1));
  EXPECT_FALSE(root->Find("Body")->GetComponent<Lamp>()->enabled());
  // Frame 29 is just short of 0.5 s. The whole number does not blend: it stays 1 until its key and
  // is then 7.
  Frames(29);
  EXPECT_EQ(lamp->mode, 1);
  Frames();
  EXPECT_EQ(lamp->mode, 7);
  EXPECT_THAT(lamp->color.ToVector(), IsNear(Vec4(1, 0, 0, 0.5f)));
  // The clip's InQuad is 0.5^2 = 0.25 of the way at half time: size 10,20 of 40,80 and y 2 + 4 *
  // 0.25 = 3. Tracks marked Linear are halfway, so the body has turned 180 degrees.
  EXPECT_THAT(root->transform().size(), IsNear(Vec2(10, 20), 0.01f));
  EXPECT_THAT(body->localPosition(), IsNear(Vec3(1, 3, 3)));
  EXPECT_THAT(body->up(), IsNear(-kUp));
  Frames(30);
  EXPECT_EQ(body->localScale(), Vec3(3));
  EXPECT_FALSE(root->Find("Body")->activeSelf());
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipTest, TheRestPoseFollowsCodeButNeverOtherClips) {
  AddContent(R"(
clip Clips/Hop relative=true
  object Body
    position.y 0: 1  0.5: 5  1: 0
statemachine Hopper
  state Hopping Hop
    to Still
  state Still)");
  Make("  ClipPlayer clip=Hop\n  Animator machine=Hopper");
  // Code moves the body while two clips drive it, and 10 becomes the height they add to.
  body->SetLocalPosition({0, 10, 0});
  for (int i = 0; i < 3; ++i) {
    Seconds(0.5f);
    // 10 + 5 on every pass. If the animator's pose, or that of the pass before, were taken as
    // rest, the offsets would pile up.
    EXPECT_NEAR(body->localPosition().y, 15, 1e-3);
    player->Rewind();
  }
  Seconds(1);
  EXPECT_EQ(body->localPosition(), Vec3(0, 10, 0));
}

TEST_F(ClipTest, FiguresShareClipsAndMayChangeTheirModel) {
  AddContent(R"(
clip Clips/Wave
  limb Arm
    rotation.x 0: 0  1: 90
  limb Tail optional=true
    scale 2)");
  const auto figure = [](std::vector<Limb> limbs) {
    auto model = std::make_shared<Model>();
    model->limbs = std::move(limbs);
    return model;
  };
  Make("  ClipPlayer\n  edit Body\n    ModelRenderer");
  const Ref<ModelRenderer> renderer = root->GetComponentInChildren<ModelRenderer>();
  // Arm has index 2 here and 1 in the next model, so the running clip must find its limb again by
  // name. Neither model has a Tail, which `optional=true` allows.
  renderer->SetModel(figure({{}, {"Head"}, {"Arm"}}));
  player->Play("Wave");
  Seconds(0.5f);
  EXPECT_NEAR(renderer->pose()[2].rotation.x, 45, 0.01);
  renderer->SetModel(figure({{}, {"Arm"}}));
  Seconds(0.5f);
  EXPECT_EQ(renderer->pose()[1], (LimbPose{.rotation = {90, 0, 0}}));
}

TEST_F(ClipTest, EventsFireOncePerPassHoweverLongTheFrames) {
  AddContent(R"(
clip Clips/Beat loop=true
  event 0.1 Note c
  event 0 Note a
  event 0.05 Note b)");
  // One long frame or 21 short ones must give the same events, in order of time and not as
  // written. The last event makes a pass 0.1 s long, so 0.35 s hold three whole passes, then a and
  // b of the fourth.
  for (const int frames : {1, 2, 7, 21}) {
    Make("  ClipPlayer clip=Beat");
    for (int i = 0; i < frames; ++i) run->Frame(0.35f / static_cast<float>(frames));
    EXPECT_EQ(Notes(), "abcabcabcab") << frames;
    // Without looping the fourth pass still runs out, which leaves its c and nothing more.
    player->SetLooping("Beat", false);
    Seconds(1);
    EXPECT_EQ(Notes(), "c") << frames;
  }
}

TEST_F(ClipTest, PlayingStoppingAndEventsThatTakeOver) {
  AddContent(R"(
clip Clips/Popup/Open length=1
  event 0.5 Note open
  event 1 Play Close
clip Clips/Close
  event 0.5 SetActive false
  event 0.5 Note never
clip Clips/Again
  event 0.5 Note again
  event 0.5 Play Again)");
  Make("  ClipPlayer clip=Popup/Open clips=Close");
  // Asking for a clip that is already playing does not restart it, or the event at 0.5 s would not
  // be reached.
  for (int i = 0; i < 30; ++i, Frames()) player->Play("Open");
  EXPECT_EQ(Notes(), "open");
  player->SetSpeed("Open", 0);
  Seconds(2);
  EXPECT_TRUE(player->IsPlaying("Open"));
  // Half of Open is left, 0.25 s at double speed, and Close needs 0.5 s to its events: 0.75 s
  // together. Deactivating the object there keeps the second event of Close from firing.
  player->SetSpeed("Open", 2);
  Seconds(0.75f);
  EXPECT_FALSE(root->activeSelf());

  // A request to an inactive player lapses after a frame, and waking then starts the default clip.
  // Again, requested and woken within the same frame, does play.
  player->Play("Close");
  Frames();
  root->SetActive(true);
  EXPECT_TRUE(player->IsPlaying("Open")) << "a request made while hidden has lapsed";
  root->SetActive(false);
  player->Play("Again");
  root->SetActive(true);
  // An unknown name is reported and leaves Again running. Again restarts itself from its own
  // event, so it notes at 0.5 s and at 1 s.
  player->Play("Nothing");
  Seconds(1);
  EXPECT_EQ(Notes(), "againagain");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no clip `Nothing`")));
}

TEST_F(ClipTest, FaultsAreReportedWithTheirLine) {
  // Each pair holds the lines of a clip and part of the message expected for them. `Lamp.notes` is
  // a registered field, yet a track cannot drive it.
  const std::vector<std::pair<std::string, std::string>> clips{
      {"wobble 1", "neither a component"},
      {"Lamp.notes 1", "no field `notes`"},
      {"size.z 1", "no channel `z`"},
      {"scale", "needs keys"},
      {"scale 1: 1  0.5: 2", "must rise"},
      {"scale 0:", "needs more values"},
      {"scale 0: 1  1: 2 OutBak", "`OutBak` is not a number"},
      {"scale -1: 1", "negative"},
      {"length 1\n  scale 2: 1", "goes on until 2"},
      {"ModelRenderer.color.a 1", "has no ModelRenderer"},
      {"limb Arm scale=1", "has no limb `Arm`"},
      {"object Nobody scale=1", "no object `Nobody`"},
      {"event 0 Shout", "operation `Shout`"},
      {"event 0 Note a b", "a value too many"},
  };
  const std::vector<std::pair<std::string, std::string>> machines{
      {"state A Missing", "no clip `Missing`"},
      {"state A to=B", "no state `B`"},
      {"state A to=A,if,Wet", "no parameter `Wet`"},
      {"state A to=A,if,hp,near,1\n  int hp", "is, not, above or below"},
      {"state A enter=Shout", "operation `Shout`"},
      {"layer\n  state A", "needs a state"},
  };
  int count = 0;
  for (const auto* cases : {&clips, &machines}) {
    for (const auto& [lines, reason] : *cases) {
      // Some faults, such as a missing limb or component, depend on the object a clip is used on,
      // so the template is loaded and its first component validated as well. The running count
      // keeps the names distinct.
      const std::string error = ErrorOf([&] {
        AddContent(Format("{0} X{1}\n  {2}\ntemplate T{1}\n  {3}=X{1}\n  Lamp",
                          cases == &clips ? "clip" : "statemachine", ++count, lines,
                          cases == &clips ? "ClipPlayer clips" : "Animator machine"));
        LoadTemplate(Format("T{}", count))->components()[0]->Validate();
      });
      EXPECT_THAT(error, testing::AllOf(HasSubstr("test.hf:2:"), HasSubstr(reason))) << lines;
    }
  }
}

class AnimatorTest : public ClipTest {
 protected:
  AnimatorTest() {
    AddContent(R"(
clip Clips/Strike loop=true length=1
  object Body
    position.x 9
  event 0.5 Note hit
clip Clips/Archer/Strike loop=true length=1
  event 0.25 Note shot
clip Clips/Swell length=0.5
  object Body
    scale relative=true 2
statemachine Fighter
  bool Attack Dead
  trigger Cheer Calm Flinch
  int hp
  any
    to Dead if Dead
    to Cheer if Cheer
    to Idle if Calm
  state Idle
    to Attack if Attack and hp below 3 fade=0.5
  state Attack Strike
    to Idle if not Attack fade=0.5
  state Cheer Swell speed=2
    enter Note hooray
    to Idle
  state Dead
    enter Note dead
    to Idle if not Dead
  layer weight=0.5
    state None
      to Flinch if Flinch
    state Flinch Swell
      to None after=2)");
    Make("  Animator machine=Fighter");
  }
};

TEST_F(AnimatorTest, StatesFadeInAndGiveTheirValuesBack) {
  // `hp below 3` is not met by 3, so Attack alone does not start the strike.
  animator->SetInt("hp", 3);
  animator->SetBool("Attack", true);
  Frames(5);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->SetInt("hp", 2);
  Seconds(0.25f);
  // Halfway through the 0.5 s fade: 1 + (9 - 1) / 2 = 5.
  EXPECT_THAT(body->localPosition(), IsNear(Vec3(5, 2, 3)));
  Seconds(2);
  EXPECT_EQ(Notes(), "hithit");
  // Normalized time counts whole passes too: 0.25 s and 2 s of a one second clip make 2.25, beyond
  // the events at 0.5 and 1.5.
  EXPECT_NEAR(animator->NormalizedTime(), 2.25f, 0.02f);

  animator->SetBool("Attack", false);
  Seconds(0.25f);
  EXPECT_THAT(body->localPosition(), IsNear(Vec3(5, 2, 3)));
  Seconds(1);
  EXPECT_EQ(body->localPosition(), Vec3(1, 2, 3));
  // Strike passes 2.5 while it fades out, but a state being left fires no events.
  EXPECT_EQ(Notes(), "");

  // Archer/Strike takes the place of Strike, whose last name it shares. Started at 0.5 it is past
  // its event at 0.25, and one second later it has met it once, at 1.25.
  Make("  Animator machine=Fighter clips=Archer/Strike");
  animator->PlayFrom("Attack", 0.5f);
  animator->SetBool("Attack", true);
  Seconds(1);
  EXPECT_EQ(Notes(), "shot");
}

TEST_F(AnimatorTest, TriggersTakeTurnsAndWaitUntilTheyAreUsed) {
  animator->SetTrigger("Calm");
  animator->SetTrigger("Cheer");
  // Cheer plays the 0.5 s of Swell at double speed, 15 frames. It still runs after 16 frames and
  // ends on the next, and the Calm set beforehand does not cut it short.
  Frames(16);
  EXPECT_EQ(animator->CurrentState(), "Cheer");
  Frames();
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(Notes(), "hooray");

  animator->SetBool("Dead", true);
  animator->SetTrigger("Cheer");
  animator->SetTrigger("Calm");
  // Dead stands first under `any` and stays true, so both triggers wait. Once Calm is withdrawn
  // and Dead lifted, the Cheer set earlier is still there to be used.
  Frames(10);
  EXPECT_EQ(Notes(), "dead");
  animator->ResetTrigger("Calm");
  animator->SetBool("Dead", false);
  Frames(3);
  EXPECT_EQ(animator->CurrentState(), "Cheer");
}

TEST_F(AnimatorTest, LayersMixByWeight) {
  animator->SetTrigger("Flinch");
  Frames();
  // Swell doubles the scale of 2, and weight 0.5 goes halfway from 2 to 4.
  EXPECT_EQ(body->localScale(), Vec3(3));
  animator->SetLayerWeight(1, 1);
  animator->Play("Cheer");
  // Play shows without a frame: the base layer makes 4, and the other layer, now at full weight,
  // doubles it to 8.
  EXPECT_EQ(body->localScale(), Vec3(8));
  Seconds(0.9f);
  // Cheer is over, but `after=2` keeps Flinch for two passes of 0.5 s, so one doubling remains
  // until 1 s.
  EXPECT_EQ(body->localScale(), Vec3(4));
  Seconds(0.1f);
  EXPECT_EQ(body->localScale(), Vec3(2));
}

TEST_F(AnimatorTest, DisablingFreezesAndDeactivatingResets) {
  animator->SetBool("Attack", true);
  animator->Play("Attack");
  animator->SetEnabled(false);
  Seconds(1);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->CurrentState(), "Attack");
  EXPECT_EQ(Notes(), "");

  root->SetActive(false);
  // An hp set while inactive survives and the earlier Attack does not, so the reset belongs to
  // deactivation and not to waking.
  animator->SetInt("hp", 4);
  root->SetActive(true);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(body->localPosition(), Vec3(1, 2, 3));
  EXPECT_FALSE(animator->GetBool("Attack"));
  EXPECT_EQ(animator->GetInt("hp"), 4);

  animator->Play("Dance");
  animator->SetBool("hp", true);
  animator->SetTrigger("Dance");
  animator->SetLayerWeight(2, 1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no state `Dance`"), HasSubstr("another type"),
                                        HasSubstr("no parameter `Dance`"), HasSubstr("no layer 2")));
}

}  // namespace
}  // namespace engine
