#include "board/input/board_touch.h"

using namespace engine;

void BoardPickable::SetDisableDragPick(Object& object, bool disable) {
  if (const Ref<BoardPickable> pickable = object.GetComponent<BoardPickable>())
    pickable->isDisableDragPick = disable;
}

// PENDING: the board camera, the picking controller and the touch input.
void TouchCamera::OnCreate() { MapCamera::OnCreate(); }               // PENDING
void TouchCamera::OnDestroy() {}                                      // PENDING
void TouchCamera::MoveToTarget(Vec3 /*targetV3*/, float /*time*/) {}  // PENDING
void TouchCamera::ShakeCameraElastic(float /*inTime*/) {}             // PENDING
void TouchCamera::FixCamX(float /*x*/) {}                             // PENDING
void TouchCamera::ReleaseCamX(float /*x*/) {}                         // PENDING
void TouchCamera::FixCamZ(float /*z*/) {}                             // PENDING
void TouchCamera::ReleaseCamZ(float /*z*/) {}                         // PENDING
void BoardPicking::OnCreate() { PickingController::OnCreate(); }      // PENDING
void BoardPicking::OnStart() {}                                       // PENDING
void BoardPicking::OnDestroy() {}                                     // PENDING
void BoardPicking::Select(Pickable& pickable, TapKind kind) {
  PickingController::Select(pickable, kind);
}  // PENDING
void BoardPicking::OnTap(Vec2 screenPoint, TapKind kind) {
  PickingController::OnTap(screenPoint, kind);
}  // PENDING
void BoardPicking::OnDragStart(Vec2 screenPoint, bool isLongPress) {
  PickingController::OnDragStart(screenPoint, isLongPress);
}  // PENDING
void BoardPicking::Release() {}                 // PENDING
void BoardTouchInput::OnCreate() {}             // PENDING
void BoardTouchInput::OnDestroy() {}            // PENDING
void BoardTouchInput::OnFrame(float /*dt*/) {}  // PENDING
