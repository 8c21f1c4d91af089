/*
 * Spawns small scenes with the animation helper components and checks their effect on clips,
 * animators, particle systems, colliders and object activity. The fixture adds the clips and state
 * machines that the scenes name. A test then lets simulated time pass with Seconds or Frames, or
 * emits a button's onClick to reach a method bound by name, and reads the spawned objects back.
 * The last test runs the content check over templates wired wrongly on purpose.
 */
#include "platform/kit/animation_hooks.h"

#include "app/game_components.h"
#include "engine/content_check.h"
#include "engine/ui/button.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::HasSubstr;

class AnimationHooksTest : public EngineTest {
 protected:
  AnimationHooksTest() {
    RegisterGameComponents();
    // The expected values below rest on these numbers: Kit_Switches fires an event every .1 s up
    // to .5, Kit_Sway turns 90 degrees in its one second, and the extra layer of Machines/Kit
    // starts at weight 0 so that a blend shows.
    AddContent(R"(
clip Clips/Kit_Switches
  event .1 On1
  event .2 Off2
  event .3 On3
  event .4 Off1
  event .5 On2
clip Clips/Kit_Sway loop=true
  rotation.y 0: 0  1: 90
clip Clips/Kit_Blank length=.2
  event .05 Shoot
  event .1 WalkSmoke
  event .15 _ChangeSpeed
  event .15 _ChangeDirection
statemachine Machines/Kit
  bool Blend
  state Idle
    to Blend if Blend
  state Blend
    enter OnStateEnter
    to Idle if not Blend
  layer weight=0
    state Calm
statemachine Machines/KitPlain
  state Idle
)");
  }

  // The index follows the order of the Button lines on the root object; at() throws if there are
  // fewer.
  static void Click(const Ref<Object>& root, std::size_t index = 0) {
    root->GetComponents<Button>().at(index)->onClick.Emit();
  }
};

TEST_F(AnimationHooksTest, AClipSwitchesObjectsAtItsFrames) {
  const Ref<Object> root = Spawn(R"(
  ClipPlayer clip=Kit_Switches
  SuperAnimationOnOffObject obj1=A obj2=B obj3=C
  object A active=false
  object B
  object C active=false)");
  // The states are read before time moves on, so the first group is the scene as spawned, 010. On1
  // then gives 110, Off2 100, On3 101, Off1 001 and On2 011.
  std::string seen;
  for (int step = 0; step < 6; ++step) {
    for (const char* name : {"A", "B", "C"}) seen += root->Find(name)->activeSelf() ? '1' : '0';
    seen += ' ';
    Seconds(.1f);
  }
  EXPECT_EQ(seen, "010 110 100 101 001 011 ");

  // A slot that names nothing is left alone.
  const Ref<Object> bare =
      Spawn("  ClipPlayer clip=Kit_Switches\n  SuperAnimationOnOffObject obj2=B\n  object B");
  // Long enough for all five events: B goes off at .2 and returns at .5, while On1, On3 and Off1
  // find their slots empty.
  Seconds(.6f);
  EXPECT_TRUE(bare->Find("B")->activeSelf());
}

TEST_F(AnimationHooksTest, CollidersAndAnimationsAreSwitchedByBindings) {
  const Ref<Object> root = Spawn(R"(
  BoxCollider size=1,1,1
  EnableDisableCollider colliderHere=.
  Button onClick=DisableMe
  another Button onClick=EnableMe
  another Button onClick=DisableAnim
  DisableAnimation animationHere=Swaying
  object Swaying
    ClipPlayer clip=Kit_Sway)");
  const auto collider = root->GetComponent<Collider>();
  Click(root, 0);
  EXPECT_FALSE(collider->enabled());
  Click(root, 1);
  EXPECT_TRUE(collider->enabled());

  const Ref<Object> swaying = root->Find("Swaying");
  const auto player = swaying->GetComponent<ClipPlayer>();
  Seconds(.2f);
  ASSERT_TRUE(player->IsPlaying());
  Click(root, 2);
  const Vec3 held = swaying->transform().localEulerAngles();
  Seconds(.3f);
  EXPECT_FALSE(player->enabled());
  EXPECT_THAT(swaying->transform().localEulerAngles(), IsNear(held));
  // Not even a new enabling of its object starts it again.
  swaying->SetActive(false);
  swaying->SetActive(true);
  player->SetEnabled(true);
  Seconds(.3f);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimationHooksTest, AGroupPlaysOnEveryActivePlayerAndATouchPlaysItsClip) {
  // Two is switched off itself, while Four is active under a switched-off parent. With clips= a
  // player lists the clip without starting it, so what plays was started by the click or the
  // touch.
  const Ref<Object> root = Spawn(R"(
  SuperIfEnablePlayAnimation animationHere=One,Two,Three,Hidden/Four animationName=Kit_Sway
  Button onClick=PlayAnimation
  object One
    ClipPlayer clips=Kit_Sway
  object Two active=false
    ClipPlayer clips=Kit_Sway
  object Three
    ClipPlayer clips=Kit_Sway
  object Hidden active=false
    object Four
      ClipPlayer clips=Kit_Sway
  object Touched
    ClipPlayer clips=Kit_Sway
    SuperOnMouseDownPlayAnimation here=. animationName=Kit_Sway)");
  Click(root);
  std::string playing;
  for (const char* name : {"One", "Two", "Three", "Hidden/Four"})
    playing += root->Find(name)->GetComponent<ClipPlayer>()->IsPlaying() ? '1' : '0';
  // Only a player's own switch counts, not its parents'.
  EXPECT_EQ(playing, "1011");

  const auto touched = root->Find("Touched")->GetComponent<ClipPlayer>();
  Seconds(.2f);
  EXPECT_FALSE(touched->IsPlaying());
  Press({100, 100});
  Frames();
  EXPECT_TRUE(touched->IsPlaying());
  Release();
}

TEST_F(AnimationHooksTest, APauseFreezesAtThePaceItHadAndOnlyTheFirstOfTwoCounts) {
  // The two functions hide where the pace lives: under the clip's name on a ClipPlayer, in a field
  // on the other two. One sequence of steps then serves all three.
  struct Case {
    const char* what;
    std::string_view body;
    std::function<float(Object&)> speed;
    std::function<void(Object&, float)> setSpeed;
  };
  const Case cases[] = {
      {"a clip",
       "  SuperPauseAnimation animationHere=. stopAnimationName=Kit_Sway\n  ClipPlayer clip=Kit_Sway",
       [](Object& o) { return o.GetComponent<ClipPlayer>()->Speed("Kit_Sway"); },
       [](Object& o, float s) { o.GetComponent<ClipPlayer>()->SetSpeed("Kit_Sway", s); }},
      {"an animator", "  SuperPauseAnimator animatorHere=.\n  Animator machine=Machines/KitPlain",
       [](Object& o) { return o.GetComponent<Animator>()->speed; },
       [](Object& o, float s) { o.GetComponent<Animator>()->speed = s; }},
      {"an effect", "  SuperPauseParticle particleHere=.\n  ParticleSystem loop=true rate=10",
       [](Object& o) { return o.GetComponent<ParticleSystem>()->simulationSpeed; },
       [](Object& o, float s) { o.GetComponent<ParticleSystem>()->simulationSpeed = s; }},
  };
  for (const Case& test : cases) {
    const Ref<Object> root = Spawn(
        Format("{}\n  Button onClick=PauseFunction\n  another Button onClick=ResumeFunction", test.body));
    Frames();
    test.setSpeed(*root, 2);
    Click(root, 0);
    EXPECT_EQ(test.speed(*root), 0) << test.what;
    // This pause finds a pace of 0; if it saved that too, the resume would bring back 0 instead of
    // 2.
    Click(root, 0);
    Seconds(.2f);
    EXPECT_EQ(test.speed(*root), 0) << test.what;
    Click(root, 1);
    EXPECT_EQ(test.speed(*root), 2) << test.what;
    // A resume without a pause leaves the pace as it is.
    test.setSpeed(*root, 3);
    Click(root, 1);
    EXPECT_EQ(test.speed(*root), 3) << test.what;
  }
  // What a frozen clip shows stays.
  const Ref<Object> swaying =
      Spawn("  SuperPauseAnimation animationHere=. stopAnimationName=Kit_Sway\n  ClipPlayer clip=Kit_Sway");
  Seconds(.3f);
  swaying->GetComponent<SuperPauseAnimation>()->PauseFunction();
  const float held = swaying->transform().localEulerAngles().y;
  Seconds(.3f);
  EXPECT_NEAR(swaying->transform().localEulerAngles().y, held, 1e-3f);
  swaying->GetComponent<SuperPauseAnimation>()->ResumeFunction();
  Seconds(.1f);
  // At 90 degrees a second .1 s adds 9; the .3 s spent frozen, worth 27 more, are not made up.
  EXPECT_NEAR(swaying->transform().localEulerAngles().y, held + 9, .5f);
}

TEST_F(AnimationHooksTest, EnteringAStateBlendsALayerByItsShareOfTheWay) {
  struct Case {
    float lerpSpeed;
    std::vector<float> weights;  // after each entry, the first two from 0 and the third from where it is
  };
  // With a share of .5, an entry from 0 ends at .5, and the third, which starts at .5, covers half
  // of what is left and ends at .75. A share of 1 reaches the target at once.
  const Case cases[] = {{.5f, {.5f, .5f, .75f}}, {1, {1, 1, 1}}};
  for (const auto& [lerpSpeed, weights] : cases) {
    const Ref<Object> root = Spawn(Format(
        "  Animator machine=Machines/Kit\n  SuperSetLayerWeight layerNumber=1 targetWeight=1 _lerpSpeed={}",
        lerpSpeed));
    const auto animator = root->GetComponent<Animator>();
    Frames();
    for (std::size_t entry = 0; entry < weights.size(); ++entry) {
      if (entry < 2) animator->SetLayerWeight(1, 0);
      animator->SetBool("Blend", true);
      // Two frames pass but the weight moves by one share, so the blend belongs to the entry.
      // Repeated in both frames, it would read .75 after the first one.
      Frames(2);
      EXPECT_FLOAT_EQ(animator->LayerWeight(1), weights[entry]) << lerpSpeed << " entry " << entry;
      animator->SetBool("Blend", false);
      Frames(2);
      EXPECT_FLOAT_EQ(animator->LayerWeight(1), weights[entry]) << "only on entering";
    }
  }
}

TEST_F(AnimationHooksTest, QuietEventsFindAReceiverAndAnEffectGoesWhenItsTimeIsUp) {
  // Kit_Blank fires four events, the last two together at .15, and SuperNoFunction is there to
  // receive them. The wait of .3 s passes them all.
  Spawn("  ClipPlayer clip=Kit_Blank\n  SuperNoFunction");
  Seconds(.3f);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());

  const Ref<Object> effect = Spawn("  AutoDestroyPS timeLeft=.5\n  ParticleSystem loop=true rate=10");
  Seconds(.3f);
  effect->SetActive(false);
  Seconds(1);  // the time runs only while it is there to be seen
  effect->SetActive(true);
  // The .3 s before the object was hidden and this .1 s make .4, short of its .5. The next .15 s
  // bring it to .55, and the Ref turns false once the object is destroyed.
  Seconds(.1f);
  EXPECT_TRUE(effect);
  Seconds(.15f);
  EXPECT_FALSE(effect);
}

TEST_F(AnimationHooksTest, TheContentCheckFindsWhatIsMissingOrUnlisted) {
  // The templates break one rule apiece. Machines/Kit has a base layer 0 and one more, so 2 is the
  // first layer number it lacks; Kit/Lone has no Animator beside it.
  AddContent(R"(
template Kit/Anim
  DisableAnimation
template Kit/Collider
  EnableDisableCollider
template Kit/Group
  SuperIfEnablePlayAnimation animationHere=. animationName=Kit_Switches
  ClipPlayer clips=Kit_Sway
template Kit/Touch
  SuperOnMouseDownPlayAnimation
template Kit/Animator
  SuperPauseAnimator
template Kit/Clip
  SuperPauseAnimation animationHere=. stopAnimationName=Kit_Missing
  ClipPlayer clip=Kit_Sway
template Kit/Lone
  SuperSetLayerWeight
template Kit/Layer
  Animator machine=Machines/Kit
  SuperSetLayerWeight layerNumber=2
template Kit/Timeless
  AutoDestroyPS timeLeft=0
)");
  // Nine templates give nine messages in any order. The number must match too, so a complaint
  // about the fixture's own content would also fail here.
  EXPECT_THAT(
      CheckContent(),
      testing::UnorderedElementsAre(
          HasSubstr("`animationHere` must be set"), HasSubstr("`colliderHere` must be set"),
          HasSubstr("lists no clip `Kit_Switches`"), HasSubstr("`here` must be set"),
          HasSubstr("`animatorHere` must be set"), HasSubstr("lists no clip `Kit_Missing`"),
          HasSubstr("no animator"), HasSubstr("no layer 2"), HasSubstr("`timeLeft` must be above 0")));
}

}  // namespace
