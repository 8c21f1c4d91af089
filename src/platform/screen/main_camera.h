// Holders that publish the scene's cameras to the rest of the game.
#pragma once

#include "engine/render/camera.h"

// Its object is the board camera rig: others move it, read its local height and switch it on and off.
class MainCamera : public engine::Component {
 public:
  static void Describe(engine::Type<MainCamera>& type) {
    type.Field("mainCamera", &MainCamera::mainCamera).Field("battleCamera", &MainCamera::battleCamera);
  }
  void OnCreate() override { instance = this; }
  // Also when another holder has replaced it meanwhile.
  void OnDestroy() override {
    instance = nullptr;
    battleCamera = nullptr;
  }

  static inline engine::Ref<MainCamera> instance;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> battleCamera;
};

// Published like the above; the title banner asks it to reset, which does nothing.
class MasterCameraHolder : public engine::Component {
 public:
  void OnCreate() override { instance = this; }
  void OnDestroy() override { instance = nullptr; }
  static void ResetCamera() {}

  static inline engine::Ref<MasterCameraHolder> instance;
};
