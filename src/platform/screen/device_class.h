// Small components that fit canvases, interface elements, variants of objects and cameras to the shape of the
// screen: a tablet, a phone or a tall phone.
#pragma once

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

// Two schemes of bands are in use and must not be merged. The flags of the device class (SuperQualityV2)
// part at 1.5 and 1.9; these thresholds at 1.4 and 2.
enum class ScreenBand { Tablet, Phone, Tall };
ScreenBand BandOfProportion(float proportion);
// Height / width of the current screen.
float ScreenProportion();

// The game's own screen-size scaler, which others switch on and off.
class SuperCanvasScaler : public engine::CanvasScaler {
 public:
  static void Describe(engine::Type<SuperCanvasScaler>& type) { type.Base<engine::CanvasScaler>(); }
};

// Scales again in each frame for as long as `doTime` is 0 or less, adding 1 each time.
class SuperCanvasScalerV2 : public SuperCanvasScaler {
 public:
  static void Describe(engine::Type<SuperCanvasScalerV2>& type) {
    type.Base<SuperCanvasScaler>().Field("doTime", &SuperCanvasScalerV2::doTime);
  }
  void OnEnable() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;

  int doTime = 0;
};

// Drives the game's scaler with the band's match at start, and the toolkit's scaler from its second enabling
// on.
class CanvasScaler_IphoneOrIpad : public engine::Component {
 public:
  static void Describe(engine::Type<CanvasScaler_IphoneOrIpad>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;

  void doThisAgain();

  float ipadScale = 0;
  float iphoneScale = 0;
  float newIphoneScale = 0;
  float delayTime = 0.05f;
  bool isDelay = false;
  int enableCount = 0;
  engine::Ref<SuperCanvasScaler> scs;
  engine::Ref<engine::CanvasScaler> cs;

 private:
  void FirstApply();
  float Match() const;
};

// Sets the match of a SuperCanvasScalerV2 by the device-class flags.
class CanvasScalerV2_IphoneOrIpad : public engine::Component {
 public:
  static void Describe(engine::Type<CanvasScalerV2_IphoneOrIpad>& type);
  void OnCreate() override;
  void OnStart() override { Apply(); }
  void OnEnable() override { Apply(); }

  float ipadScale = 0;
  float iphoneScale = 0;
  float newIphoneScale = 0;
  engine::Ref<SuperCanvasScalerV2> canvasScaler;

 private:
  void Apply();
};

// Shows the band's object and hides the two others.
class IphoneOrIpad_Enable : public engine::Component {
 public:
  static void Describe(engine::Type<IphoneOrIpad_Enable>& type);
  void OnCreate() override;
  void OnStart() override { Apply(); }
  void OnEnable() override { Apply(); }

  engine::Ref<engine::Object> ipadObject;
  engine::Ref<engine::Object> iphoneObject;
  engine::Ref<engine::Object> newIphoneObject;

 private:
  void Apply();
};

// Sets a camera's field of view by the device-class flags.
class iPadCameraFOV : public engine::Component {
 public:
  static void Describe(engine::Type<iPadCameraFOV>& type);
  void OnCreate() override;
  void OnEnable() override { Apply(); }

  engine::Ref<engine::Camera> cam;
  float ipad = 0;
  float iphone = 0;
  float newIphone = 0;

 private:
  void Apply();
};

// Sets its own camera's field of view by the orientation proportion of SuperQuality_Resolution.
class MainCamera_IphoneOrIpad : public engine::Component {
 public:
  static void Describe(engine::Type<MainCamera_IphoneOrIpad>& type);
  void OnCreate() override;
  void OnStart() override { Apply(); }
  void OnEnable() override { Apply(); }

  int landscapeFov = 0;
  int ipadFov = 0;
  int iphoneFov = 0;
  int newIphoneFov = 0;

 private:
  void Apply();
};

// Lowers its rectangle below a notch, once until Undo, on the three screen heights that have one.
class SuperMoveCanvas_Iphone : public engine::Component {
 public:
  static void Describe(engine::Type<SuperMoveCanvas_Iphone>& type);
  void OnStart() override { Apply(); }
  void OnEnable() override { Apply(); }

  void Undo();

  int ScreenHeight = 0;
  int plus = 0;  // pixels
  bool movedown = false;
  bool done = false;

 private:
  void Apply();

  bool shifted_ = false;  // Undo raises only what was lowered
};

// Moves its rectangle on a tablet, once for its life.
class SuperMoveCanvas_Ipad : public engine::Component {
 public:
  static void Describe(engine::Type<SuperMoveCanvas_Ipad>& type);
  void OnStart() override { Apply(); }
  void OnEnable() override { Apply(); }

  int plus = 0;  // pixels
  bool movedown = false;
  bool moveup = false;
  bool done = false;

 private:
  void Apply();
};

// Sizes its rectangle from that of another.
class SuperUIRatio : public engine::Component {
 public:
  static void Describe(engine::Type<SuperUIRatio>& type);
  void OnCreate() override;
  void OnStart() override { Schedule(); }
  void OnEnable() override { Schedule(); }

  engine::Ref<engine::Object> referenceUI;
  float ratio = 1;
  float plus = 0;
  float screenwidth = 0;
  float screenheight = 0;
  float delayTime = 0.05f;
  bool isDelay = false;
  bool heightByHeightRatio = false;
  bool widthByWidthRatio = false;
  bool heightByWidthRatio = false;
  bool widthByHeightRatio = false;
  bool heightByHeightPlus = false;

 private:
  void Schedule();
  void Apply();
};

// Undoes the scale of `mother`, so that its object keeps unit size inside a scaled canvas.
class OnEnableWorldScale1InCanvas : public engine::Component {
 public:
  static void Describe(engine::Type<OnEnableWorldScale1InCanvas>& type) {
    type.Field("mother", &OnEnableWorldScale1InCanvas::mother);
  }
  void OnStart() override { Apply(); }
  void OnEnable() override { Apply(); }

  engine::Ref<engine::Object> mother;

 private:
  void Apply();
};

// A billboard: turns as the camera is turned.
class SuperFollowCamera : public engine::Component {
 public:
  static void Describe(engine::Type<SuperFollowCamera>& type) { type.Field("cam", &SuperFollowCamera::cam); }
  void OnStart() override;
  void OnLateFrame(float dt) override;
  void OnDestroy() override { cam = nullptr; }

  engine::Ref<engine::Camera> cam;
};
