// How the home board is touched: the board camera with its glide and shake, the picking of items with the tap
// dispatch and tap-to-merge, and the switches that other screens set to keep the board still.
#pragma once

#include <optional>

#include "engine/input/map_camera.h"
#include "engine/input/picking.h"

// An item or box that the board's picking can take up.
class BoardPickable : public engine::Pickable {
 public:
  static void Describe(engine::Type<BoardPickable>& type) {
    type.Field("isDisableDragPick", &BoardPickable::isDisableDragPick);
  }
  // Keeps this one item from being dragged: while it flies in, or waits on a locked tile.
  bool isDisableDragPick = false;

  // Sets the flag on the object's pickable, if it has one.
  static void SetDisableDragPick(engine::Object& object, bool disable);
};

// The board camera. Drag pans, the wheel or a pinch zooms, within boundaries.
class TouchCamera : public engine::MapCamera {
 public:
  static void Describe(engine::Type<TouchCamera>& type) { type.Base<MapCamera>(); }
  void OnCreate() override;
  void OnDestroy() override;
  bool IsFrozen() const override { return isStopGlobalCameraMove; }
  // Holds a locked axis where it was fixed, whatever moved the camera in this frame.
  void OnLateFrame(float dt) override;

  // Glides the camera so that the point comes to the middle of the screen; the player cannot move it
  // meanwhile. A second glide cancels the first.
  void MoveToTarget(engine::Vec3 targetV3, float time);
  // Glides to the middle of two points, rising as far as the player's zoom allows until both stand well
  // inside the screen.
  void MoveToShow(engine::Vec3 first, engine::Vec3 second, float time);
  // Shakes all cameras when the setting allows it.
  static void ShakeCameraElastic(float inTime);
  void FixCamX(float x);
  void ReleaseCamX(float x);
  void FixCamZ(float z);
  void ReleaseCamZ(float z);

  static inline engine::Ref<TouchCamera> instance;
  bool isStopGlobalCameraMove = false;

 private:
  void GlideTo(engine::Vec3 position, float time);

  std::optional<float> fixedX_, fixedZ_;
};

// Picks board items: selects, drags and releases them for the board manager, and decides what a tap does.
class BoardPicking : public engine::PickingController {
 public:
  static void Describe(engine::Type<BoardPicking>& type) { type.Base<PickingController>(); }
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void Select(engine::Pickable& pickable, engine::TapKind kind) override;

  static bool isStopDragItemGlobally() { return stopDragItemGlobally_; }
  static void SetStopDragItemGlobally(bool stop) { stopDragItemGlobally_ = stop; }

  static inline engine::Ref<BoardPicking> instance;
  // While set, taps on the board do nothing.
  static inline bool isStopClickDragItem = false;

 protected:
  void OnTap(engine::Vec2 screenPoint, engine::TapKind kind) override;
  void OnDragStart(engine::Vec2 screenPoint, bool isLongPress) override;

 private:
  void Release();

  static inline bool stopDragItemGlobally_ = false;
};

// The touch input of the board: each frame, outside battle, resets the sell button.
class BoardTouchInput : public engine::Component {
 public:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame(float dt) override;

  static inline engine::Ref<BoardTouchInput> instance;
};

// A screen over the board holds it still: no camera, no drag, no tap. Let go, the board is as it was found,
// so that a camera that a lesson keeps still stays still.
class BoardHold {
 public:
  void Hold();
  void Release();
  bool held() const { return heldFrom_.has_value(); }

 private:
  struct State {
    bool cameraStopped = false;
    bool dragStopped = false;
    bool tapStopped = false;
    bool cameraOn = true;
    bool pickingOn = true;
    bool inputOn = true;
  };
  std::optional<State> heldFrom_;
};
