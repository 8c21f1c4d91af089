// The graphics tier: chosen from the device's memory on the first launch and stored, it sets the engine's
// quality level and the render resolution. With the components that keep, hide or remove objects by tier.
#pragma once

#include "engine/animation/clip_player.h"
#include "engine/core/signal.h"
#include "engine/render/model_renderer.h"
#include "engine/ui/image.h"

class SuperCanvasScaler;
class CanvasScaler_IphoneOrIpad;
class SuperQuality_UIDisabler;

// The start-up quality manager. It also publishes the device class, from the shape of the screen.
class SuperQualityV2 : public engine::Component {
 public:
  static void Describe(engine::Type<SuperQualityV2>& type);
  void OnCreate() override;
  void OnEnable() override { DoThis(); }
  void OnStart() override { DoThis(); }
  void OnDestroy() override;

  void DoThis();
  void RamBenchmark();
  void ChangeResolution();
  void MenuFPS();

  // The tier that this much memory gets.
  static int TierOfMemory(int megabytes);

  static inline engine::Ref<SuperQualityV2> instance;
  // Canvas scalers that register themselves; the manager does not use the list.
  static inline std::vector<engine::Ref<SuperCanvasScaler>> canvas;
  // After a change of the screen's shape, once the device class and the resolution follow it.
  static inline engine::Signal<> relaid;

  int initialWidth = 0;
  int initialHeight = 0;
  int changedWidth = 0;
  int changedHeight = 0;
  float proportion = 0;  // height / width
  float scaledRatio = 1;
  bool ipad = false;       // proportion below 1.5
  bool iphone = false;     // 1.5 (a screen of exactly that counts as a phone) to 1.9
  bool newIphone = false;  // above 1.9
  bool android = false;

 private:
  // Sets the flags, which stay set, from the current screen.
  void ReadDeviceClass();
  void Relayout();
};

// The older resolution manager, with its own divisors and the player's choice of orientation.
class SuperQuality_Resolution : public engine::Component {
 public:
  static void Describe(engine::Type<SuperQuality_Resolution>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void Landscape();
  void Portrait();
  void checkResolution();
  void changeResolution();
  void changeCanvasResolution();

  static inline engine::Ref<SuperQuality_Resolution> instance;

  int initialWidth = 0;
  int initialHeight = 0;
  int originalWidth = 0;
  int originalHeight = 0;
  int changedWidth = 0;
  int changedHeight = 0;
  float proportion = 0;  // height / width in the chosen orientation: below 1 in landscape
  bool android = false;
  bool IOS = false;
  bool editor = false;
  std::vector<engine::Ref<CanvasScaler_IphoneOrIpad>> newScalableUI;
  std::vector<engine::Ref<SuperQuality_UIDisabler>> uiObject;
};

// Switches its lists off at tiers up to `defaultDisableQuality` and on above it. Needs the older manager.
class SuperQuality_UIDisabler : public engine::Component {
 public:
  static void Describe(engine::Type<SuperQuality_UIDisabler>& type);
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

  void doThis();

  int defaultDisableQuality = 1;
  int lastQuality = 999;
  std::vector<engine::Ref<engine::Object>> objectHere;
  std::vector<engine::Ref<engine::Image>> imageHere;
  std::vector<engine::Ref<engine::ClipPlayer>> animationHere;

 private:
  void SwitchAll(bool on);

  bool registered_ = false;
};

// Below its tier, destroys its own object.
class SuperQualityV2_Destroyer : public engine::Component {
 public:
  static void Describe(engine::Type<SuperQualityV2_Destroyer>& type) {
    type.Field("minimumQuality", &SuperQualityV2_Destroyer::minimumQuality);
  }
  void OnCreate() override;

  int minimumQuality = 0;
};

// Below its tier, destroys every listed object.
class SuperQualityV2_ArrayDestroyer : public engine::Component {
 public:
  static void Describe(engine::Type<SuperQualityV2_ArrayDestroyer>& type) {
    type.Field("obj", &SuperQualityV2_ArrayDestroyer::obj)
        .Field("minimumQuality", &SuperQualityV2_ArrayDestroyer::minimumQuality);
  }
  void OnCreate() override;
  void Validate() const override;

  std::vector<engine::Ref<engine::Object>> obj;
  int minimumQuality = 0;
};

// From its tier up, activates every listed object.
class SuperQualityV2_ArrayEnabler : public engine::Component {
 public:
  static void Describe(engine::Type<SuperQualityV2_ArrayEnabler>& type) {
    type.Field("obj", &SuperQualityV2_ArrayEnabler::obj)
        .Field("minimumQuality", &SuperQualityV2_ArrayEnabler::minimumQuality);
  }
  void OnCreate() override;

  std::vector<engine::Ref<engine::Object>> obj;
  int minimumQuality = 0;
};

// Below its tier, deactivates one object.
class SuperQualityV2_Disable : public engine::Component {
 public:
  static void Describe(engine::Type<SuperQualityV2_Disable>& type) {
    type.Field("objHere", &SuperQualityV2_Disable::objHere)
        .Field("minimumQuality", &SuperQualityV2_Disable::minimumQuality);
  }
  void OnCreate() override;

  engine::Ref<engine::Object> objHere;
  int minimumQuality = 0;
};

// Below its tier, switches one renderer off.
class SuperQualityV2_DisableMeshRenderer : public engine::Component {
 public:
  static void Describe(engine::Type<SuperQualityV2_DisableMeshRenderer>& type) {
    type.Field("rendererHere", &SuperQualityV2_DisableMeshRenderer::rendererHere)
        .Field("minimumQuality", &SuperQualityV2_DisableMeshRenderer::minimumQuality);
  }
  void OnCreate() override;

  engine::Ref<engine::ModelRenderer> rendererHere;
  int minimumQuality = 0;
};

// Holds the tier at 4, for as long as nothing sets it again.
class MaxQuality : public engine::Component {
 public:
  void OnCreate() override;
};

// Kept at tiers 0 to 2 only with both flags, at 3 and 4 with `MidQuality`, always at 5.
class SuperQuality : public engine::Component {
 public:
  static void Describe(engine::Type<SuperQuality>& type);
  void OnCreate() override { Schedule(); }
  void OnEnable() override { Schedule(); }

  void DoIt();

  bool LowQuality = false;
  bool MidQuality = false;
  bool HighQuality = true;
  float delay = 0;  // seconds
  bool destroyMe = false;

 private:
  void Schedule();
};

// A panel for trying frame rates and vertical sync on a device.
class SuperFPS : public engine::Component {
 public:
  static void Describe(engine::Type<SuperFPS>& type);
  void OnCreate() override { instance = this; }

  void FPS60() { SetFrameRate(60); }
  void FPS120() { SetFrameRate(120); }
  void VS0() { SetVerticalSync(0); }
  void VS1() { SetVerticalSync(1); }
  void VS2() { SetVerticalSync(2); }
  void VS3() { SetVerticalSync(3); }
  void VS4() { SetVerticalSync(4); }
  void Rate() {}
  void AD();
  void OnClickClose();

  static inline engine::Ref<SuperFPS> instance;
  engine::Ref<engine::Object> ui;

 private:
  static void SetFrameRate(int rate);
  static void SetVerticalSync(int count);
};

// Marks what is loaded ahead; with `autoDestroy` it goes a second after each enabling.
class SuperPreload : public engine::Component {
 public:
  static void Describe(engine::Type<SuperPreload>& type) {
    type.Field("autoDestroy", &SuperPreload::autoDestroy);
  }
  void OnCreate() override { instance = this; }
  void OnEnable() override;

  static inline engine::Ref<SuperPreload> instance;
  bool autoDestroy = true;
};
