/*
 * Runs small animation components frame by frame and checks what they leave on labels, colours and
 * animator parameters. The first two tests spawn objects of their own; the last three share the
 * fixture's figure, whose animator runs a tiny machine written as text. The expected figures
 * depend on the frames run before each check, so a wait cannot be changed alone.
 */
#include "services/animation/animator_helpers.h"
#include "services/animation/tween_color.h"
#include "services/widgets/counting_label.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

class AnimationHelpersTest : public EngineTest {
 protected:
  AnimationHelpersTest() {
    MountGameAssets();
    AddContent(R"(
clip Clips/Test_Rise
  position.y 0: 0  2: 1
statemachine Machines/Test
  bool On
  int Count
  float CustomAnimatorRandomValue
  trigger Go
  state Rest
  state Rise Test_Rise
  state Vary
    enter OnStateEnter
material Materials/Test)");
    figure = Spawn(R"(
  Animator machine=Machines/Test
  AnimatorHandler
  PreserveAnimatorOnDisable
  CustomAnimatorRandom)");
    animator = figure->GetComponent<Animator>();
  }

  Ref<Object> figure;
  Ref<Animator> animator;
};

TEST_F(AnimationHelpersTest, ALabelCountsOneStepAtATimeAndEndsOnTheLastValueGiven) {
  const auto counter = Spawn("  Label\n  CountingLabel label=.")->GetComponent<CountingLabel>();
  const auto watch = [&](int frames) {
    std::string seen;
    for (int i = 0; i < frames; ++i, seen += counter->label->text() + ' ') Frames();
    return seen;
  };
  counter->InitValue(10);
  counter->AssignNewValue(13, 0.001f);
  // The interval of 0.001 is far shorter than a frame, yet the label moves by only one per frame,
  // and it rests once it has reached 13.
  EXPECT_EQ(watch(4), "11 12 13 13 ");
  counter->AssignNewValue(0, 0.03f);
  EXPECT_EQ(watch(4), "13 12 12 11 ");
  // The label already shows 11, so the new target must replace the count down to 0 and leave it
  // there.
  counter->AssignNewValue(11, 0.01f);
  EXPECT_EQ(watch(2), "11 11 ");
}

TEST_F(AnimationHelpersTest, ColoursBlendThenTheObjectHidesAndStartsOverWhenShown) {
  const auto fade = Spawn(R"(
  Image
  TweenColor image=. oldImageColor=black newImageColor=white material=Materials/Test oldColor=white newColor=black)")
                        ->GetComponent<TweenColor>();
  for (int round = 0; round < 2; ++round) {
    fade->object().SetActive(true);
    Seconds(0.1f);
    // A tenth of a second covers a fifth of the way, so the blend lasts half a second: image red
    // rises from 0 to 0.2 while material red falls from 1 to 0.8.
    EXPECT_NEAR(fade->image[0]->color.r, 0.2f, 0.01f);
    EXPECT_NEAR(fade->material[0]->color.r, 0.8f, 0.01f);
    Seconds(0.45f);
    EXPECT_EQ(fade->image[0]->color, kWhite);
    EXPECT_FALSE(fade->object().activeSelf());
  }
}

TEST_F(AnimationHelpersTest, ASnapshotRestoresTheParametersOnce) {
  animator->SetBool("On", true);
  animator->SetInt("Count", 7);
  figure->GetComponent<PreserveAnimatorOnDisable>()->OnAnimDisable();
  // Switching the figure off clears its parameters. The first round gets the snapshot back and
  // uses it up, so the second finds the defaults.
  for (const bool kept : {true, false}) {
    figure->SetActive(false);
    figure->SetActive(true);
    EXPECT_EQ(animator->GetBool("On"), kept);
    EXPECT_EQ(animator->GetInt("Count"), kept ? 7 : 0);
  }
}

TEST_F(AnimationHelpersTest, VariantsDoNotRepeatUnlessThereIsOnlyOne) {
  // No value may follow itself, so two variants can only alternate; with one or none the value
  // stays 0.
  for (const auto& [variants, expected] : {std::pair{2, "101010"}, {1, "000000"}, {0, "000000"}}) {
    figure->GetComponent<CustomAnimatorRandom>()->MaxAnimationHere = variants;
    std::string drawn;
    for (int i = 0; i < 6; ++i) {
      animator->Play("Vary");
      drawn += Format("{}", RoundToInt(animator->GetFloat("CustomAnimatorRandomValue")));
    }
    EXPECT_EQ(drawn, expected);
  }
}

TEST_F(AnimationHelpersTest, TheHandlerWakesItsMachineAndForgivesWhatItLacks) {
  AnimatorHandler& handler = *figure->GetComponent<AnimatorHandler>();
  handler.Stop();
  handler.SetAnimatorParameter("CustomAnimatorRandomValue", 3.0f);
  handler.SetAnimatorParameter("On", true);
  handler.SetAnimatorParameter("Count", true);
  handler.SetAnimatorParameter("Unknown");
  handler.Play("Rise", 5, 0);
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(handler.GetFloatAnimationParameter("CustomAnimatorRandomValue"), 0);
  EXPECT_TRUE(handler.GetBoolAnimationParameter("On"));
  EXPECT_EQ(handler.GetIntAnimationParameter("Unknown"), 0);
  EXPECT_EQ(handler.AnimationName(), "");

  // 0.25 is a fraction of the clip: a quarter of its two seconds gives the 0.5 checked below.
  handler.Play("Rise", 0.25f);
  EXPECT_TRUE(handler.IsPlaying("Rise"));
  EXPECT_NEAR(handler.AnimationTime(), 0.5f, 1e-3f);
}

}  // namespace
