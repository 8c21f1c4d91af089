/*
 * Checks what a fight shows on screen: health and armour bars, floating numbers, camera shake and
 * the ghost trail, each spawned from a short scene text. Values are read right after a call when
 * they must change at once, and after Frames or Seconds when they take time, so the place of each
 * wait is part of what is tested. The numbers are reached through a static instance and the shake
 * through a static call and the setting On_CamShake, state that outlives a single call.
 */
#include "battle/feedback/combat_feedback.h"

#include "board/input/board_touch.h"
#include "engine/render/camera_effects.h"
#include "engine/scene/world.h"
#include "platform/quality/super_constant.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class CombatFeedbackTest : public EngineTest {
 protected:
  // Runs before the constructor of HpBarTest, whose scene already needs the mounted prefabs.
  CombatFeedbackTest() { MountGameAssets(); }
};

// The unit's bar, with the portrait and its clip that a deploy card's bar adds.
class HpBarTest : public CombatFeedbackTest {
 protected:
  // The clip is added before the scene that names it. With playOnEnable=false the portrait stays
  // still when the bar appears, so a playing clip later on can only come from a hit.
  HpBarTest() {
    AddContent(R"(
clip Clips/Test_PortraitHit
  scale 0: 1.2  .2: 1
)");
    bar = Spawn(R"(
  object Bar : Prefabs/HpBar_Player
    QN_HPBar iconAnim=Portrait iconImage=Portrait
    object Portrait
      Image
      ClipPlayer clip=Test_PortraitHit playOnEnable=false
)")
              ->Find("Bar")
              ->GetComponent<QN_HPBar>();
    Frames();
  }

  static bool Shown(Object* object) { return object->activeSelf(); }
  // The frame is found two levels above the fill, here and in ArmorFrame, so both depend on how
  // the prefab is nested.
  Object* HpFrame() const { return bar->redHpFill->object().parent()->parent().get(); }
  Object* ArmorFrame() const { return bar->darkArmorFill->object().parent()->parent().get(); }

  Ref<QN_HPBar> bar;
};

TEST_F(HpBarTest, WaitsHiddenUntilItsUnitIsHitAndTintsAnEnemysBarRedFromItsFirstRefresh) {
  EXPECT_FALSE(bar->object().activeSelf());
  EXPECT_FALSE(Shown(HpFrame()));
  EXPECT_FALSE(Shown(ArmorFrame()));
  const Color own = bar->greenColor->color;
  // The first argument marks an enemy: false leaves the bar's own colour, true turns it pure red.
  bar->ShowHp(false, 80, 100);
  EXPECT_EQ(bar->greenColor->color, own);
  bar->ShowHp(true, 80, 100);
  EXPECT_EQ(bar->greenColor->color, (Color{1, 0, 0, 1}));
}

TEST_F(HpBarTest, TheTrailDrainsBehindAndAFatalBlowHidesTheFrameAndGreysThePortrait) {
  // The bar starts hidden, so it is switched on by hand before anything timed is measured.
  bar->object().SetActive(true);
  bar->ShowHp(false, 100, 100);
  Seconds(0.3f);
  bar->ShowHp(false, 40, 100);
  // At 40 of 100 the green fill jumps to 0.4 at once, while the red one is still near 1 and needs
  // up to 0.3 seconds to follow.
  EXPECT_FLOAT_EQ(bar->greenHpFill->fillAmount, 0.4f);
  EXPECT_GT(bar->redHpFill->fillAmount, 0.9f);
  EXPECT_TRUE(bar->iconAnim->IsPlaying());
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(bar->redHpFill->fillAmount, 0.4f);
  EXPECT_TRUE(Shown(HpFrame()));
  EXPECT_FALSE(bar->iconImage->grey);

  bar->ShowHp(false, 0, 100);
  // At zero the frame goes at once, without waiting for the trail. The trail still runs down to 0
  // behind it, and must not bring the frame back.
  EXPECT_FALSE(Shown(HpFrame()));
  EXPECT_TRUE(bar->iconImage->grey);
  Seconds(0.3f);
  EXPECT_FALSE(Shown(HpFrame()));
  EXPECT_EQ(bar->redHpFill->fillAmount, 0);
}

TEST_F(HpBarTest, TheArmourFrameShowsOnlyWhileThereIsArmour) {
  // With a maximum of 0 there is no ratio to take, and the fill still has to be a plain 0. Below,
  // 30 of 50 gives 0.6.
  bar->ShowArmor(0, 0, true);
  EXPECT_FALSE(Shown(ArmorFrame()));
  EXPECT_EQ(bar->blueArmorFill->fillAmount, 0);
  bar->ShowArmor(30, 50, false);
  EXPECT_TRUE(Shown(ArmorFrame()));
  EXPECT_FLOAT_EQ(bar->blueArmorFill->fillAmount, 0.6f);
  bar->ShowArmor(0, 50, false);
  Seconds(0.3f);
  EXPECT_FALSE(Shown(ArmorFrame()));
  EXPECT_EQ(bar->darkArmorFill->fillAmount, 0);
}

constexpr Color kRed{1, 0.2f, 0.2f, 1};

TEST_F(CombatFeedbackTest, TheWorldNumbersDropWhatAnExhaustedPoolCannotShowAndTakeTheirLabelsBack) {
  const Ref<QN_ValueDisplay3D> numbers =
      Spawn("  object Pool : Prefabs/ValueDisplay3D")->Find("Pool")->GetComponent<QN_ValueDisplay3D>();
  Frames();
  ASSERT_EQ(QN_ValueDisplay3D::instance, numbers);
  const auto showing = [&] {
    std::vector<std::string> texts;
    for (const Ref<QN_ValueDisplayLabel>& label : numbers->labels) {
      if (label->object().activeSelf()) texts.push_back(label->label->text());
    }
    return texts;
  };

  const int count = static_cast<int>(numbers->labels.size());
  // One call more than there are labels, with no frame between them in which a label could come
  // free. With five labels, 0 to 4 would show and 5 would be dropped.
  for (int i = 0; i <= count; ++i) numbers->ShowValue(i, Vec3(1, 0, 2), kWhite);
  EXPECT_EQ(showing().size(), numbers->labels.size());
  EXPECT_THAT(showing(), testing::Not(testing::Contains(std::to_string(count))));
  const QN_ValueDisplayLabel& first = *numbers->labels.front();
  EXPECT_THAT(first.transform().position(), IsNear(Vec3(1, 0, 2)));
  EXPECT_FALSE(first.icon->object().activeSelf());

  Seconds(1);
  EXPECT_THAT(showing(), testing::IsEmpty());
  numbers->ShowValue("Miss", Vec3(0), kRed, resources().Load<Sprite>("Sprite/Icon/Coin"));
  EXPECT_THAT(showing(), testing::ElementsAre("Miss"));
  // Any label of the pool may be the one handed out, so the active one is looked up.
  const auto shown =
      std::ranges::find_if(numbers->labels, [](const auto& l) { return l->object().activeSelf(); });
  EXPECT_EQ((*shown)->label->color, kRed);
  EXPECT_TRUE((*shown)->icon->object().activeSelf());
}

TEST_F(CombatFeedbackTest, CamerasShakeOnlyWithTheSettingOnALengthAboveZeroAndABoardCamera) {
  const Ref<Object> eye = Spawn(R"(
  Camera fieldOfView=10
  TouchGestures
  TouchCamera
)");
  const Camera& camera = *eye->GetComponent<Camera>();
  // A shake alters only the projection that is drawn, so the camera's own one serves as the still
  // picture to compare with.
  const auto shaking = [&] { return DrawnProjection(camera) != camera.projection(); };
  const struct {
    bool setting;
    float length;
    bool shakes;
  } cases[] = {{true, 0.1f, true}, {false, 0.1f, false}, {true, 0, false}};
  for (const auto& shake : cases) {
    SuperConstant::On_CamShake = shake.setting;
    ShakeCameraElastic::StaticShakeCameraElastic(shake.length);
    Frames(2);
    EXPECT_EQ(shaking(), shake.shakes) << shake.setting << " " << shake.length;
    // Lets a shake die out, or the next row could still see the one before it.
    Seconds(1);
  }

  // Effects shake as they appear.
  SuperConstant::On_CamShake = true;
  Spawn("  ShakeCameraElastic shakeTime=0.1");
  Frames(2);
  EXPECT_TRUE(shaking());
  Seconds(1);
  // Without a board camera a shake is no error: the fixture fails on any that is logged.
  Destroy(eye);
  // The camera that shaking() looks at went with eye, so the lambda is not used from here on.
  Frames();
  ShakeCameraElastic::StaticShakeCameraElastic(0.1f);
  Frames(2);
}

TEST_F(CombatFeedbackTest, AGhostTrailSamplesEveryThirdFrameAndDrawsTheNewestCopyFirst) {
  AddContent("material Test/Trail color=#ffffff");
  const Ref<Object> runner = Spawn(R"(
  GhostEffect curShader=Test/Trail
  object Body
    ModelRenderer model=Models/Figure/Base
  object Head
    ModelRenderer model=Models/Figure/Base
)");
  // One step is one frame at a new x, so the step number is both the frame count and the position.
  const auto step = [&](int x) {
    runner->transform().SetPosition(Vec3(x, 0, 0));
    Frames();
  };
  const ModelRenderer& body = *runner->Find("Body")->GetComponent<ModelRenderer>();
  const ModelRenderer& head = *runner->Find("Head")->GetComponent<ModelRenderer>();
  step(0);
  EXPECT_NE(body.material, head.material);  // each has its own copy
  EXPECT_EQ(body.material->color, kWhite);
  step(1);
  EXPECT_EQ(body.material->ghostOffsets[0], Vec3(0));
  step(2);  // the third frame samples
  // An offset is a kept position minus the present one: 0 - 2 = -2.
  EXPECT_EQ(body.material->ghostOffsets[0], Vec3(-2, 0, 0));
  step(3);
  step(4);
  // At x = 4 the offset is still -2, since it is refreshed only when a sample is taken.
  EXPECT_EQ(body.material->ghostOffsets[0], Vec3(-2, 0, 0));
  step(5);
  // At x = 5 the copy kept at 2 gives -3 and comes first, and the older one at 0 gives -5.
  EXPECT_EQ(body.material->ghostOffsets[0], Vec3(-3, 0, 0));
  EXPECT_EQ(body.material->ghostOffsets[1], Vec3(-5, 0, 0));
  EXPECT_EQ(head.material->ghostOffsets[1], Vec3(-5, 0, 0));
}

}  // namespace
