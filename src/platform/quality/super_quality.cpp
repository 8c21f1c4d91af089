/*
 * Chooses the graphics tier, keeps it in SuperConstant::QualitySettingNum and fits the render
 * resolution, the time-step limits and scene objects to it. SuperQualityV2 settles the tier from
 * the preferences or the device's memory and applies it at once. SuperQuality_Resolution reads the
 * same tier but works in delayed steps: check the orientation, change the resolution, then refresh
 * canvases and disablers. Both managers write the render size, so the one that ran last decides
 * it. The small components at the end compare the tier when they are created or enabled, so the
 * tier has to be settled before them to have an effect.
 */
#include "platform/quality/super_quality.h"

#include "data/profile/player_pref.h"
#include "engine/animation/tween.h"
#include "engine/core/frame_time.h"
#include "engine/core/screen.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "platform/advertising/ads.h"
#include "platform/quality/super_constant.h"
#include "platform/screen/device_class.h"
#include "services/notices/toast.h"

using namespace engine;

namespace {

constexpr std::string_view kSettingQuality = "setting_Quality";
// Its presence marks that the memory benchmark has been done; the tier itself is read back from
// kSettingQuality.
constexpr std::string_view kRecommendQualityNum = "RecommendQualityNum";
// Seconds. Checking, resizing and refreshing the canvases are one delay apart, so a new
// orientation reaches the canvases after about 0.2 s.
constexpr float kSettleDelay = 0.1f;

int Tier() { return SuperConstant::QualitySettingNum; }

// The screen size divided, each side in single precision and cut toward zero.
int Divided(int pixels, float ratio) { return static_cast<int>(static_cast<float>(pixels) / ratio); }
// The divisor's type picks the overload and can change the result by a pixel: 1080 / 1.2 gives 900
// here, but 899 in single precision, because 1.2f lies slightly above 1.2 and the quotient is cut.
int Divided(int pixels, double ratio) { return static_cast<int>(pixels / ratio); }

}  // namespace

void SuperQualityV2::Describe(Type<SuperQualityV2>& type) {
  type.Field("initialWidth", &SuperQualityV2::initialWidth)
      .Field("initialHeight", &SuperQualityV2::initialHeight)
      .Field("changedWidth", &SuperQualityV2::changedWidth)
      .Field("changedHeight", &SuperQualityV2::changedHeight)
      .Field("proportion", &SuperQualityV2::proportion)
      .Field("scaledRatio", &SuperQualityV2::scaledRatio)
      .Field("ipad", &SuperQualityV2::ipad)
      .Field("iphone", &SuperQualityV2::iphone)
      .Field("newIphone", &SuperQualityV2::newIphone)
      .Field("android", &SuperQualityV2::android)
      .Operation("DoThis", &SuperQualityV2::DoThis)
      .Operation("MenuFPS", &SuperQualityV2::MenuFPS);
}

// Sizes and tier are left to DoThis, which OnEnable and OnStart both call.
void SuperQualityV2::OnCreate() {
  instance = this;
  android = true;
  screen().targetFrameRate = SuperConstant::TargetFrameRate;
  // The desktop window is the screen: when the player reshapes it, everything is laid out for the new shape.
  screen().resized.Add(this, [this] { Relayout(); });
}

void SuperQualityV2::OnDestroy() { DoThis(); }

// Can run repeatedly, since it starts again from the window's size and the stored tier. The order
// counts: ReadDeviceClass needs the size, and ChangeResolution needs both the size and the tier.
void SuperQualityV2::DoThis() {
  screen().verticalSyncCount = 0;
  host().KeepScreenAwake(true);
  // Always the window's size, never the render resolution that an earlier run chose.
  initialWidth = screen().width();
  initialHeight = screen().height();
  ReadDeviceClass();
  const Preferences& preferences = host().preferences();
  // Once the benchmark has run, the stored setting decides, even if it differs from the
  // recommended tier. A missing setting reads as 0, the lowest tier.
  if (preferences.Has(kRecommendQualityNum)) {
    SuperConstant::QualitySettingNum = preferences.Get(kSettingQuality, 0);
  } else {
    RamBenchmark();
  }
  ChangeResolution();
}

// Takes the first row that the memory reaches, so the rows must stay in falling order. The limits
// are in megabytes: 8192 misses 8200 and gets tier 4, 4096 misses 4200 and gets tier 2, and
// anything below 2100 gets 0.
int SuperQualityV2::TierOfMemory(int megabytes) {
  static constexpr std::pair<int, int> kLeastMemory[] = {
      {8200, 5}, {6200, 4}, {4200, 3}, {3100, 2}, {2100, 1}};
  for (const auto& [least, tier] : kLeastMemory) {
    if (megabytes >= least) return tier;
  }
  return 0;
}

// Also overwrites a tier stored in kSettingQuality earlier, so calling it again discards that
// choice.
void SuperQualityV2::RamBenchmark() {
  const int tier = TierOfMemory(host().device().memoryMegabytes);
  SuperConstant::QualitySettingNum = tier;
  host().preferences().Set(kSettingQuality, tier);
  host().preferences().Set(kRecommendQualityNum, tier);
}

// Divides the window's size, not the previous result, so repeated calls do not shrink the picture
// further. At tier 0 a 1920 x 1080 window is drawn at 1280 x 720.
void SuperQualityV2::ChangeResolution() {
  const int tier = Tier();
  // A tier outside 0 to 4, such as one from a damaged preference, draws as the highest.
  const bool known = tier >= 0 && tier <= 4;
  // The `known` test keeps a negative tier from matching `tier <= 2`; it gets the full size, as
  // tiers 3 and up do.
  scaledRatio = tier == 0 ? 1.5f : known && tier <= 2 ? 1.2f : 1.0f;
  changedWidth = Divided(initialWidth, scaledRatio);
  changedHeight = Divided(initialHeight, scaledRatio);
  screen().quality = known ? tier : Screen::kHighestQuality;
  // The window keeps its size and mode; only the world is drawn at the new resolution.
  screen().renderWidth = changedWidth;
  screen().renderHeight = changedHeight;
}

// Brings back the global rate after something else, such as SuperFPS, has changed it.
void SuperQualityV2::MenuFPS() { screen().targetFrameRate = SuperConstant::TargetFrameRate; }

// Height over width: 2048 / 1536 = 1.33 sets `ipad`, 1920 / 1080 = 1.78 `iphone`, 2436 / 1125 =
// 2.17 `newIphone`. A window wider than high is below 1.5 and counts as `ipad`.
void SuperQualityV2::ReadDeviceClass() {
  proportion = static_cast<float>(initialHeight) / static_cast<float>(initialWidth);
  if (proportion < 1.5f) ipad = true;
  // Compared in double because 1.9f lies just below 1.9: a proportion equal to 1.9f is still a
  // phone here and fails the next test, so no value falls between the two.
  if (proportion >= 1.5f && static_cast<double>(proportion) < 1.9) iphone = true;
  if (proportion > 1.9f) newIphone = true;
}

void SuperQualityV2::Relayout() {
  // A new shape is a new screen, so the flags of the old one go.
  ipad = iphone = newIphone = false;
  initialWidth = screen().width();
  initialHeight = screen().height();
  ReadDeviceClass();
  ChangeResolution();
  // Comes last, because the listeners read the new proportion and flags.
  relaid.Emit();
}

void SuperQuality_Resolution::Describe(Type<SuperQuality_Resolution>& type) {
  type.Field("initialWidth", &SuperQuality_Resolution::initialWidth)
      .Field("initialHeight", &SuperQuality_Resolution::initialHeight)
      .Field("originalWidth", &SuperQuality_Resolution::originalWidth)
      .Field("originalHeight", &SuperQuality_Resolution::originalHeight)
      .Field("changedWidth", &SuperQuality_Resolution::changedWidth)
      .Field("changedHeight", &SuperQuality_Resolution::changedHeight)
      .Field("proportion", &SuperQuality_Resolution::proportion)
      .Field("android", &SuperQuality_Resolution::android)
      .Field("IOS", &SuperQuality_Resolution::IOS)
      .Field("editor", &SuperQuality_Resolution::editor)
      .Field("newScalableUI", &SuperQuality_Resolution::newScalableUI)
      .Operation("Landscape", &SuperQuality_Resolution::Landscape)
      .Operation("Portrait", &SuperQuality_Resolution::Portrait);
}

// With `android` set here, checkResolution takes its orientation branch.
void SuperQuality_Resolution::OnCreate() {
  instance = this;
  android = true;
  screen().targetFrameRate = 60;
}

void SuperQuality_Resolution::OnStart() {
  initialWidth = screen().width();
  initialHeight = screen().height();
  // Without a stored orientation the resolution is checked directly, since Landscape and Portrait
  // would store a choice the player has not made.
  if (!host().preferences().Has(NameOf(QN_PlayerPType::PP_ScreenRotate))) {
    checkResolution();
  } else if (QN_PlayerPref::GetScreenRotateOn()) {
    Landscape();
  } else {
    Portrait();
  }
  // checkResolution leaves the two initial sides sorted by length, so the window's real size has
  // to be read again before each new check.
  screen().resized.Add(this, [this] {
    initialWidth = screen().width();
    initialHeight = screen().height();
    checkResolution();
  });
}

void SuperQuality_Resolution::OnDestroy() {
  // A newer manager may have taken the place already; then it stays.
  if (instance.get() == this) instance = nullptr;
}

// On the desktop the window's shape is the player's; only the choice is stored.
void SuperQuality_Resolution::Landscape() {
  QN_PlayerPref::SetScreenRotateOn(true);
  checkResolution();
}

void SuperQuality_Resolution::Portrait() {
  QN_PlayerPref::SetScreenRotateOn(false);
  checkResolution();
}

// Turns the window's size into the size for the chosen orientation. A 1920 x 1080 window gives
// 1080 x 1920 and proportion 1.78 in portrait, 1920 x 1080 and 0.5625 in landscape.
// MainCamera_IphoneOrIpad takes its view from this proportion.
void SuperQuality_Resolution::checkResolution() {
  if (editor) {
    originalWidth = initialWidth;
    originalHeight = initialHeight;
    proportion = static_cast<float>(initialHeight) / static_cast<float>(initialWidth);
  }
  if (android || IOS) {
    const int shorter = std::min(initialWidth, initialHeight);
    const int longer = std::max(initialWidth, initialHeight);
    initialWidth = shorter;
    initialHeight = longer;
    const bool landscape = QN_PlayerPref::GetScreenRotateOn();
    originalWidth = landscape ? longer : shorter;
    originalHeight = landscape ? shorter : longer;
    proportion = static_cast<float>(originalHeight) / static_cast<float>(originalWidth);
  }
  // The delayed step reads the fields when it runs, so it uses the sizes of the latest check.
  DelayedCall(*this, kSettleDelay, [this] { changeResolution(); });
}

void SuperQuality_Resolution::changeResolution() {
  struct Step {
    float frame;
    float particles;
  };
  // The values for tier 4 and above, which also keep the full size. Lower tiers allow longer
  // steps, up to 0.75 and 0.12 at tier 0.
  Step steps{0.35f, 0.04f};
  changedWidth = originalWidth;
  changedHeight = originalHeight;
  switch (Tier()) {
    case 0:
      changedWidth = originalWidth / 3;
      changedHeight = originalHeight / 3;
      steps = {0.75f, 0.12f};
      break;
    case 1:
      changedWidth = originalWidth / 2;
      changedHeight = originalHeight / 2;
      steps = {0.65f, 0.1f};
      break;
    case 2:
      // Tier 2 draws 1920 x 1080 at 1280 x 720, tier 3 at 1600 x 900.
      changedWidth = Divided(originalWidth, 1.5);
      changedHeight = Divided(originalHeight, 1.5);
      steps = {0.55f, 0.08f};
      break;
    case 3:
      changedWidth = Divided(originalWidth, 1.2);
      changedHeight = Divided(originalHeight, 1.2);
      steps = {0.45f, 0.06f};
      break;
    default: break;
  }
  frameTime().maximumDelta = steps.frame;
  frameTime().maximumParticleDelta = steps.particles;
  screen().renderWidth = changedWidth;
  screen().renderHeight = changedHeight;
  // The canvases follow a delay later, once the new render size has been set.
  DelayedCall(*this, kSettleDelay, [this] { changeCanvasResolution(); });
}

void SuperQuality_Resolution::changeCanvasResolution() {
  for (const Ref<CanvasScaler_IphoneOrIpad>& scaler : newScalableUI) {
    if (scaler) scaler->doThisAgain();
  }
  // A disabler may leave the list while it runs.
  for (const Ref<SuperQuality_UIDisabler>& disabler : std::vector(uiObject)) {
    if (disabler) disabler->doThis();
  }
}

void SuperQuality_UIDisabler::Describe(Type<SuperQuality_UIDisabler>& type) {
  type.Field("defaultDisableQuality", &SuperQuality_UIDisabler::defaultDisableQuality)
      .Field("lastQuality", &SuperQuality_UIDisabler::lastQuality)
      .Field("objectHere", &SuperQuality_UIDisabler::objectHere)
      .Field("imageHere", &SuperQuality_UIDisabler::imageHere)
      .Field("animationHere", &SuperQuality_UIDisabler::animationHere)
      .Operation("doThis", &SuperQuality_UIDisabler::doThis);
}

void SuperQuality_UIDisabler::OnStart() {
  // Registering lets the manager call doThis again after a resolution change. Without a manager at
  // this point the component still applies the tier through its own delayed calls.
  if (!registered_ && SuperQuality_Resolution::instance) {
    SuperQuality_Resolution::instance->uiObject.push_back(this);
    registered_ = true;
  }
  DelayedCall(*this, kSettleDelay, [this] { doThis(); });
}

void SuperQuality_UIDisabler::OnEnable() {
  DelayedCall(*this, kSettleDelay, [this] { doThis(); });
}

void SuperQuality_UIDisabler::OnDestroy() {
  // The manager may be gone before its disablers.
  if (SuperQuality_Resolution::instance) {
    std::erase(SuperQuality_Resolution::instance->uiObject, Ref<SuperQuality_UIDisabler>(this));
  }
}

void SuperQuality_UIDisabler::doThis() {
  const int tier = Tier();
  // OnStart, OnEnable and the manager can all ask for the same tier; the repeats end here. The
  // initial 999 is outside the tiers 0 to 6, so the first call gets through.
  if (tier == lastQuality) return;
  lastQuality = tier;
  SwitchAll(tier > defaultDisableQuality);
}

void SuperQuality_UIDisabler::SwitchAll(bool on) {
  for (const Ref<Object>& object : objectHere) {
    if (object) object->SetActive(on);
  }
  for (const Ref<Image>& image : imageHere) {
    if (image) image->SetEnabled(on);
  }
  for (const Ref<ClipPlayer>& animation : animationHere) {
    if (animation) animation->SetEnabled(on);
  }
}

void SuperQualityV2_Destroyer::OnCreate() {
  if (Tier() < minimumQuality) Destroy(object());
}

// Passes the entries on without a null test and relies on Validate, which rejects a list with an
// empty entry.
void SuperQualityV2_ArrayDestroyer::OnCreate() {
  if (Tier() >= minimumQuality) return;
  for (const Ref<Object>& listed : obj) Destroy(listed);
}

void SuperQualityV2_ArrayDestroyer::Validate() const {
  if (std::ranges::find(obj, nullptr) != obj.end())
    throw std::runtime_error("every entry of `obj` must be set");
}

// Only switches on: below the tier the objects stay as they are, so the scene must hold them
// inactive for the tier to matter.
void SuperQualityV2_ArrayEnabler::OnCreate() {
  if (Tier() < minimumQuality) return;
  for (const Ref<Object>& listed : obj) {
    if (listed) listed->SetActive(true);
  }
}

// Checked once, at creation; a later rise of the tier does not bring the object back.
void SuperQualityV2_Disable::OnCreate() {
  if (Tier() < minimumQuality && objHere) objHere->SetActive(false);
}

void SuperQualityV2_DisableMeshRenderer::OnCreate() {
  if (Tier() < minimumQuality && rendererHere) rendererHere->SetEnabled(false);
}

// Neither stores the tier nor changes the render size, so the next SuperQualityV2::DoThis returns
// to the stored tier.
void MaxQuality::OnCreate() {
  SuperConstant::QualitySettingNum = 4;
  screen().quality = 4;
}

void SuperQuality::Describe(Type<SuperQuality>& type) {
  type.Field("LowQuality", &SuperQuality::LowQuality)
      .Field("MidQuality", &SuperQuality::MidQuality)
      .Field("HighQuality", &SuperQuality::HighQuality)
      .Field("delay", &SuperQuality::delay)
      .Field("destroyMe", &SuperQuality::destroyMe)
      .Operation("DoIt", &SuperQuality::DoIt);
}

// Runs on creation and on each enabling, so a deactivated object that is switched on again is
// tested again.
void SuperQuality::Schedule() {
  if (delay > 0) {
    DelayedCall(*this, delay, [this] { DoIt(); });
  } else {
    DoIt();
  }
}

void SuperQuality::DoIt() {
  const int tier = Tier();
  // The second test covers tiers 0 to 2 as well: at tier 1 with `LowQuality` alone, 1 <= 4 and
  // `MidQuality` is missing, so the object goes.
  if ((tier <= 2 && !LowQuality) || (tier <= 4 && !MidQuality)) {
    if (destroyMe) {
      Destroy(object());
    } else {
      object().SetActive(false);
    }
  }
}

void SuperFPS::Describe(Type<SuperFPS>& type) {
  type.Field("ui", &SuperFPS::ui)
      .Operation("FPS60", &SuperFPS::FPS60)
      .Operation("FPS120", &SuperFPS::FPS120)
      .Operation("VS0", &SuperFPS::VS0)
      .Operation("VS1", &SuperFPS::VS1)
      .Operation("VS2", &SuperFPS::VS2)
      .Operation("VS3", &SuperFPS::VS3)
      .Operation("VS4", &SuperFPS::VS4)
      .Operation("Rate", &SuperFPS::Rate)
      .Operation("AD", &SuperFPS::AD)
      .Operation("OnClickClose", &SuperFPS::OnClickClose);
}

// Changes the screen's rate but not SuperConstant::TargetFrameRate, so MenuFPS undoes it.
void SuperFPS::SetFrameRate(int rate) {
  screen().targetFrameRate = rate;
  QN_MiddleJumpNotice::instance()->ShowMsg(Format("FPS {}", rate));
}

// Lasts until SuperQualityV2::DoThis sets the count to 0 again.
void SuperFPS::SetVerticalSync(int count) {
  screen().verticalSyncCount = count;
  QN_MiddleJumpNotice::instance()->ShowMsg(Format("VSync {}", count));
}

void SuperFPS::AD() {
  OneAdsManager::PlayRewardVideo(KY_AdsType::None, [] {});
}

void SuperFPS::OnClickClose() {
  if (ui) ui->SetActive(false);
}

void SuperPreload::OnEnable() {
  if (autoDestroy) DestroyAfter(object(), 1);
}
