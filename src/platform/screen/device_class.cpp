/*
 * Fits canvases, cameras and panels to the shape of the screen. Two gradings stand side by side:
 * the flags of SuperQualityV2, used through ForEachFlag, and the ScreenBand computed from a
 * proportion, used through OfBand; their limits differ. The canvas scalers, the cameras and the
 * panels that depend on shape subscribe to SuperQualityV2::relaid in OnCreate and work out their
 * values again after a reshape, when the manager's proportion and flags are already new. Where a
 * camera, scaler or manager is missing, the code falls back to the window's own proportion or
 * leaves things as they are.
 */
#include "platform/screen/device_class.h"

#include <typeinfo>

#include "engine/animation/tween.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "platform/quality/super_quality.h"
#include "platform/screen/main_camera.h"

using namespace engine;

namespace {

// The notched phones' heights in pixels.
constexpr int kNotchedHeights[] = {1792, 2436, 2688};

// Whatever was set last among the flags wins: tablet, then phone, then tall.
template <class V>
void ForEachFlag(const V& ipad, const V& iphone, const V& newIphone,
                 const std::function<void(const V&)>& use) {
  const Ref<SuperQualityV2>& device = SuperQualityV2::instance;
  // Without a manager `use` is not called, so the caller's current value stays.
  if (!device) return;
  if (device->ipad) use(ipad);
  if (device->iphone) use(iphone);
  if (device->newIphone) use(newIphone);
}

// Returns a reference to one of its arguments, so a caller that keeps the result must pass values
// that live as long, as IphoneOrIpad_Enable does with its fields.
template <class V>
const V& OfBand(ScreenBand band, const V& tablet, const V& phone, const V& tall) {
  return band == ScreenBand::Tablet ? tablet : band == ScreenBand::Phone ? phone : tall;
}

// Of exactly this class, so that the toolkit's scaler is not mistaken for a class derived from it.
template <class T>
Ref<T> ExactComponent(const Object& object) {
  for (const auto& component : object.components()) {
    // Applied to a reference, typeid gives the object's real class, so a derived class compares
    // unequal.
    const Component& each = *component;
    if (typeid(each) == typeid(T)) return static_cast<T*>(component.get());
  }
  return nullptr;
}

// Moves both offsets alike, which keeps the size; a negative amount raises the rectangle.
void LowerBy(Transform& rectangle, float pixels) {
  rectangle.SetOffsets(rectangle.offsetMin() - Vec2(0, pixels), rectangle.offsetMax() - Vec2(0, pixels));
}

}  // namespace

// 1.33 is a tablet, 1.78 a phone and 2.17 tall; exactly 1.4 is still a tablet and exactly 2
// already tall. The manager's flags change at 1.5 and 1.9 instead, so 1.45 sets `ipad` there but
// is a phone here.
ScreenBand BandOfProportion(float proportion) {
  if (proportion <= 1.4f) return ScreenBand::Tablet;
  return proportion < 2 ? ScreenBand::Phone : ScreenBand::Tall;
}

float ScreenProportion() {
  return static_cast<float>(screen().height()) / static_cast<float>(screen().width());
}

// Resetting the counter makes the next frame scale the canvas again.
void SuperCanvasScalerV2::OnEnable() {
  doTime = 0;
  SuperCanvasScaler::OnEnable();
}

void SuperCanvasScalerV2::OnStart() { SuperQualityV2::canvas.push_back(this); }

// Scales while the counter is at most 0, then rests. From 0 that is one frame; from -2 it is
// three, at -2, -1 and 0.
void SuperCanvasScalerV2::OnFrame(float /*dt*/) {
  if (doTime > 0) return;
  Apply();
  ++doTime;
}

// The list is static and outlives this component, so its entry has to be removed here.
void SuperCanvasScalerV2::OnDestroy() { std::erase(SuperQualityV2::canvas, Ref<SuperCanvasScaler>(this)); }

void CanvasScaler_IphoneOrIpad::Describe(Type<CanvasScaler_IphoneOrIpad>& type) {
  type.Field("ipadScale", &CanvasScaler_IphoneOrIpad::ipadScale)
      .Field("iphoneScale", &CanvasScaler_IphoneOrIpad::iphoneScale)
      .Field("newIphoneScale", &CanvasScaler_IphoneOrIpad::newIphoneScale)
      .Field("delayTime", &CanvasScaler_IphoneOrIpad::delayTime)
      .Field("isDelay", &CanvasScaler_IphoneOrIpad::isDelay)
      .Field("enableCount", &CanvasScaler_IphoneOrIpad::enableCount)
      .Operation("doThisAgain", &CanvasScaler_IphoneOrIpad::doThisAgain);
}

void CanvasScaler_IphoneOrIpad::OnCreate() {
  cs = ExactComponent<CanvasScaler>(object());
  scs = GetComponent<SuperCanvasScaler>();
  // Both scalers stay off until the match for this screen is known, so neither scales the canvas
  // with an unfitted value.
  if (cs) cs->SetEnabled(false);
  if (scs) scs->SetEnabled(false);
  SuperQualityV2::relaid.Add(this, [this] {
    // The first enabling goes through the game's scaler and later ones through the toolkit's; the
    // count sends a reshape down the same path.
    if (enableCount > 1) {
      doThisAgain();
    } else {
      FirstApply();
    }
  });
}

void CanvasScaler_IphoneOrIpad::OnStart() {
  if (isDelay) {
    DelayedCall(*this, delayTime, [this] { FirstApply(); });
  } else {
    FirstApply();
  }
}

void CanvasScaler_IphoneOrIpad::OnEnable() {
  // At a count of 1 nothing happens here, because OnStart does the first fitting, possibly after a
  // delay.
  if (++enableCount >= 2) doThisAgain();
}

// Prefers the proportion the manager last read and measures the window itself only without a
// manager. At 1920 / 1080 = 1.78 the result is `iphoneScale`.
float CanvasScaler_IphoneOrIpad::Match() const {
  const float proportion =
      SuperQualityV2::instance ? SuperQualityV2::instance->proportion : ScreenProportion();
  return OfBand(BandOfProportion(proportion), ipadScale, iphoneScale, newIphoneScale);
}

void CanvasScaler_IphoneOrIpad::FirstApply() {
  if (!scs) return;
  // The match has to be set before Apply, which scales the canvas right away.
  scs->match = Match();
  scs->SetEnabled(true);
  scs->Apply();
}

// A canvas without the toolkit's scaler keeps the game's.
void CanvasScaler_IphoneOrIpad::doThisAgain() {
  if (!cs) {
    FirstApply();
    return;
  }
  // Hands the canvas to the toolkit's scaler: both go off, both get the match, and only `cs` comes
  // back on, so one scaler is left in charge.
  cs->SetEnabled(false);
  if (scs) scs->SetEnabled(false);
  const float match = Match();
  if (scs) scs->match = match;
  cs->match = match;
  cs->SetEnabled(true);
}

void CanvasScalerV2_IphoneOrIpad::Describe(Type<CanvasScalerV2_IphoneOrIpad>& type) {
  type.Field("ipadScale", &CanvasScalerV2_IphoneOrIpad::ipadScale)
      .Field("iphoneScale", &CanvasScalerV2_IphoneOrIpad::iphoneScale)
      .Field("newIphoneScale", &CanvasScalerV2_IphoneOrIpad::newIphoneScale)
      .Field("canvasScaler", &CanvasScalerV2_IphoneOrIpad::canvasScaler);
}

void CanvasScalerV2_IphoneOrIpad::OnCreate() {
  SuperQualityV2::relaid.Add(this, [this] { Apply(); });
  Apply();
}

void CanvasScalerV2_IphoneOrIpad::Apply() {
  // A scaler set in the scene is kept; otherwise the one on this object is looked up, again on
  // each call until it is found.
  if (!canvasScaler) canvasScaler = GetComponent<SuperCanvasScalerV2>();
  if (!canvasScaler) return;
  // The type is spelled out because the compiler cannot deduce it from a lambda passed as a
  // std::function.
  ForEachFlag<float>(ipadScale, iphoneScale, newIphoneScale, [this](float match) {
    canvasScaler->match = match;
    // Scales on each of the next three frames, while the layout settles.
    canvasScaler->doTime = -2;
  });
}

void IphoneOrIpad_Enable::Describe(Type<IphoneOrIpad_Enable>& type) {
  type.Field("ipadObject", &IphoneOrIpad_Enable::ipadObject)
      .Field("iphoneObject", &IphoneOrIpad_Enable::iphoneObject)
      .Field("newIphoneObject", &IphoneOrIpad_Enable::newIphoneObject);
}

void IphoneOrIpad_Enable::OnCreate() {
  SuperQualityV2::relaid.Add(this, [this] { Apply(); });
}

void IphoneOrIpad_Enable::Apply() {
  const Ref<Object>& shown =
      OfBand(BandOfProportion(ScreenProportion()), ipadObject, iphoneObject, newIphoneObject);
  // Hides the other variants before showing the right one. The comparison with `shown` keeps an
  // object that serves two bands from being switched off and on again. If the band has no object,
  // the others are still hidden.
  for (const Ref<Object>* variant : {&ipadObject, &iphoneObject, &newIphoneObject}) {
    if (*variant && *variant != shown) (*variant)->SetActive(false);
  }
  if (shown) shown->SetActive(true);
}

void iPadCameraFOV::Describe(Type<iPadCameraFOV>& type) {
  type.Field("cam", &iPadCameraFOV::cam)
      .Field("ipad", &iPadCameraFOV::ipad)
      .Field("iphone", &iPadCameraFOV::iphone)
      .Field("newIphone", &iPadCameraFOV::newIphone);
}

void iPadCameraFOV::OnCreate() {
  SuperQualityV2::relaid.Add(this, [this] { Apply(); });
}

void iPadCameraFOV::Apply() {
  if (!cam) return;
  // Goes by the manager's flags, so without a manager the camera keeps its view.
  ForEachFlag<float>(ipad, iphone, newIphone, [this](float degrees) { cam->fieldOfView = degrees; });
}

void MainCamera_IphoneOrIpad::Describe(Type<MainCamera_IphoneOrIpad>& type) {
  type.Field("landscapeFov", &MainCamera_IphoneOrIpad::landscapeFov)
      .Field("ipadFov", &MainCamera_IphoneOrIpad::ipadFov)
      .Field("iphoneFov", &MainCamera_IphoneOrIpad::iphoneFov)
      .Field("newIphoneFov", &MainCamera_IphoneOrIpad::newIphoneFov);
}

void MainCamera_IphoneOrIpad::OnCreate() {
  SuperQualityV2::relaid.Add(this, [this] { Apply(); });
}

// Without the older resolution manager there is no chosen orientation, and the camera keeps its view.
void MainCamera_IphoneOrIpad::Apply() {
  const Ref<Camera> camera = GetComponent<Camera>();
  const Ref<SuperQuality_Resolution>& orientation = SuperQuality_Resolution::instance;
  if (!camera || !orientation) return;
  // This is the proportion of the chosen orientation, not of the window: 1920 x 1080 in landscape
  // gives 0.5625 and `landscapeFov`, in portrait 1.78 and `iphoneFov`. A 4:3 tablet in landscape
  // gives 0.75, above 0.6, and so `ipadFov`.
  const float p = orientation->proportion;
  const int degrees = static_cast<double>(p) <= 0.6 ? landscapeFov
                      : p <= 1.4f                   ? ipadFov
                      : p < 2                       ? iphoneFov
                                                    : newIphoneFov;
  camera->fieldOfView = static_cast<float>(degrees);
}

void SuperMoveCanvas_Iphone::Describe(Type<SuperMoveCanvas_Iphone>& type) {
  type.Field("ScreenHeight", &SuperMoveCanvas_Iphone::ScreenHeight)
      .Field("plus", &SuperMoveCanvas_Iphone::plus)
      .Field("movedown", &SuperMoveCanvas_Iphone::movedown)
      .Field("done", &SuperMoveCanvas_Iphone::done)
      .Operation("Undo", &SuperMoveCanvas_Iphone::Undo);
}

void SuperMoveCanvas_Iphone::Apply() {
  ScreenHeight = screen().height();
  if (done) return;
  // Set even when nothing moves, so the decision is made once until Undo; `shifted_` records
  // whether there is a move to take back.
  done = true;
  // The height must match one of the listed values exactly; other tall screens are not moved.
  if (movedown && std::ranges::find(kNotchedHeights, ScreenHeight) != std::end(kNotchedHeights)) {
    LowerBy(transform(), static_cast<float>(plus));
    shifted_ = true;
  }
}

// Moves back by the current `plus`, so that field must not change between Apply and Undo.
// Afterwards Apply can move the canvas again.
void SuperMoveCanvas_Iphone::Undo() {
  if (!done) return;
  done = false;
  if (shifted_) LowerBy(transform(), -static_cast<float>(plus));
  shifted_ = false;
}

void SuperMoveCanvas_Ipad::Describe(Type<SuperMoveCanvas_Ipad>& type) {
  type.Field("plus", &SuperMoveCanvas_Ipad::plus)
      .Field("movedown", &SuperMoveCanvas_Ipad::movedown)
      .Field("moveup", &SuperMoveCanvas_Ipad::moveup)
      .Field("done", &SuperMoveCanvas_Ipad::done);
}

void SuperMoveCanvas_Ipad::Apply() {
  if (done) return;
  // Set before the band is tested, so a canvas first seen on another shape is not moved by a later
  // call either. With both directions set, the two moves cancel out.
  done = true;
  const float proportion =
      SuperQualityV2::instance ? SuperQualityV2::instance->proportion : ScreenProportion();
  if (BandOfProportion(proportion) != ScreenBand::Tablet) return;
  if (movedown) LowerBy(transform(), static_cast<float>(plus));
  if (moveup) LowerBy(transform(), -static_cast<float>(plus));
}

void SuperUIRatio::Describe(Type<SuperUIRatio>& type) {
  type.Field("referenceUI", &SuperUIRatio::referenceUI)
      .Field("ratio", &SuperUIRatio::ratio)
      .Field("plus", &SuperUIRatio::plus)
      .Field("screenwidth", &SuperUIRatio::screenwidth)
      .Field("screenheight", &SuperUIRatio::screenheight)
      .Field("delayTime", &SuperUIRatio::delayTime)
      .Field("isDelay", &SuperUIRatio::isDelay)
      .Field("heightByHeightRatio", &SuperUIRatio::heightByHeightRatio)
      .Field("widthByWidthRatio", &SuperUIRatio::widthByWidthRatio)
      .Field("heightByWidthRatio", &SuperUIRatio::heightByWidthRatio)
      .Field("widthByHeightRatio", &SuperUIRatio::widthByHeightRatio)
      .Field("heightByHeightPlus", &SuperUIRatio::heightByHeightPlus);
}

void SuperUIRatio::OnCreate() {
  SuperQualityV2::relaid.Add(this, [this] { Schedule(); });
}

void SuperUIRatio::Schedule() {
  // With a delay, the size of `referenceUI` is read when the delay ends, not now.
  if (isDelay) {
    DelayedCall(*this, delayTime, [this] { Apply(); });
  } else {
    Apply();
  }
}

// Derives the sides from the reference, not from the object's own size, so repeated calls do not
// add up. With a reference of 800 x 600 and a ratio of 0.5, heightByWidthRatio gives a height of
// 400 and widthByHeightRatio a width of 300. Without a reference the stored screenwidth and
// screenheight are used, and a side with no flag set keeps its size.
void SuperUIRatio::Apply() {
  if (referenceUI) {
    const Vec2 reference = referenceUI->transform().size();
    screenwidth = reference.x;
    screenheight = reference.y;
  }
  const float w = screenwidth;
  const float h = screenheight;
  Vec2 size = transform().size();
  if (heightByHeightRatio) size.y = h * ratio;
  if (widthByWidthRatio) size.x = w * ratio;
  if (heightByWidthRatio) size.y = w * ratio;
  if (widthByHeightRatio) size.x = h * ratio;
  // Several flags may set the same side; the last one tested wins, so this one overrides both
  // height ratios.
  if (heightByHeightPlus) size.y = h + plus;
  transform().SetSize(size);
}

void OnEnableWorldScale1InCanvas::Apply() {
  if (!mother) return;
  // A scale of 2 on `mother` gives 0.5 here, and the product is 1. Scales further up are not
  // counted, and `mother` must not have a zero scale.
  transform().SetLocalScale(Vec3(1) / mother->transform().localScale());
}

void SuperFollowCamera::OnStart() {
  const Ref<MainCamera>& holder = MainCamera::instance;
  if (!holder) return;
  if (world().sceneName() == "MainGame") {
    cam = holder->mainCamera;
    return;
  }
  // Outside the MainGame scene the battle camera comes first, with the main camera as the
  // fallback. The choice is made once, at the start.
  cam = holder->battleCamera;
  if (!cam) cam = holder->mainCamera;
}

// Without a camera there is nothing to face.
void SuperFollowCamera::OnLateFrame(float /*dt*/) {
  // Copies the camera's rotation instead of turning toward its position, so the object stays
  // parallel to the picture wherever it stands.
  if (cam) transform().SetRotation(cam->transform().rotation());
}
