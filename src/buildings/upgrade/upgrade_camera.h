// The camera of the upgrade ceremony: it takes over from the board camera, zooms onto one building or hero,
// and later flies back, hands over again and runs the caller's follow-up once.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/component.h"

class DragBlock;

class UpgradeCamera : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<UpgradeCamera>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Made from "Prefabs/UpgradeCamera" when none exists. `action` replaces any follow-up set before.
  static UpgradeCamera& GetInstance(Action action);

  void ZoomIn(DragBlock& oldBuilding, Action callback);
  // Its end starts the hero's reveal.
  void ZoomInHero(DragBlock& heroBlock, int targetLevel);
  void ZoomOut();

  static inline engine::Ref<UpgradeCamera> instance;

  engine::Ref<engine::Camera> cameraHere;
  float originalFov = 0;  // the close-up's
  float time = 1;         // seconds of each zoom
  engine::Ref<engine::Camera> mainCamera;
  Action postCallBack;
  engine::Ref<DragBlock> tempTarget;  // the hero being zoomed onto

 private:
  void StartZoomIn(DragBlock& target, Action callback);

  // The panels and hints that the close-up hid, shown again once the camera is back.
  std::vector<engine::Ref<engine::Object>> hiddenMarks_;
  bool zoomingOut_ = false;
  bool zoomedOut_ = false;
};
