/*
 * Casts rays from screen points to find a Pickable, then selects it or ties it to the finger. Taps
 * and long presses pass through the Handle methods to the virtual hooks, while BeginDrag claims
 * the gesture so that it no longer pans the camera. From then on FollowFinger moves the item once
 * a frame, and EndDrag undoes the link that the item and the controller hold to each other.
 */
#include "engine/input/picking.h"

#include "engine/input/map_camera.h"
#include "engine/physics/physics.h"

namespace engine {

void Pickable::OnDestroy() {
  if (draggedBy_) draggedBy_->EndDrag();
}

void PickingController::Describe(Type<PickingController>& type) {
  type.Field("layers", &PickingController::layers)
      .Field("longPressStartsDrag", &PickingController::longPressStartsDrag);
}

void PickingController::Validate() const {
  if (!GetComponent<Camera>() || !GetComponent<TouchGestures>()) {
    throw std::runtime_error("a picking controller needs a Camera and TouchGestures on its object");
  }
}

void PickingController::OnCreate() {
  PickingController::Validate();
  camera_ = GetComponent<Camera>();
  gestures_ = GetComponent<TouchGestures>();
  gestures_->tapped.Add(this, [this](Vec2 point, TapKind kind) { HandleTap(point, kind); });
  gestures_->longPressed.Add(this, [this](Vec2 point) { HandleLongPress(point); });
  gestures_->dragStarted.Add(this, [this](Vec2 point) {
    if (running()) OnDragStart(point, false);
  });
  gestures_->released.Add(this, [this](Vec2) {
    // The item must reach the last position of the finger before EndDrag reports where it ended.
    FollowFinger();
    EndDrag();
  });
}

void PickingController::OnLateFrame(float) { FollowFinger(); }

Ref<Pickable> PickingController::PickableAt(Vec2 screenPoint) const {
  for (const RayHit& hit : RaycastAll(camera_->ScreenRay(screenPoint), kInfinity, layers.mask)) {
    const Ref<Pickable> pickable = hit.collider->object().GetComponentInParent<Pickable>();
    if (pickable && pickable->running()) return pickable;
  }
  return nullptr;
}

void PickingController::Select(Pickable& pickable, TapKind) { selected.Emit(pickable.object()); }

void PickingController::BeginDrag(Pickable& pickable) {
  if (dragged_ || !gestures_->touching()) return;
  gestures_->Claim();
  Select(pickable, {});
  // The selection may have opened a screen that switched the board off.
  if (!running() || !gestures_->touching()) return;
  place_ = pickable.transform().position();
  // The grip keeps the item from jumping to the finger. If the item is at x = 5 and the press met
  // its plane at x = 4.5, the grip is 0.5, and a finger over x = 7 puts the item at 7.5. It is
  // measured from the start of the gesture, so the way to the drag threshold is made up too.
  grip_ = place_ - camera_->ScreenRay(gestures_->start()).HitPlane(place_).value_or(place_);
  dragged_ = pickable;
  pickable.draggedBy_ = this;
  moved.Emit(pickable.object());
}

void PickingController::EndDrag() {
  // Emptied before the signal, so a listener that ends the drag again finds nothing to end and
  // `moveEnded` is not repeated.
  const Ref<Pickable> pickable = std::exchange(dragged_, nullptr);
  if (!pickable) return;
  pickable->draggedBy_ = nullptr;
  moveEnded.Emit(pickable->transform().position(), pickable->object());
}

void PickingController::OnTap(Vec2 screenPoint, TapKind kind) {
  if (const Ref<Pickable> pickable = PickableAt(screenPoint)) Select(*pickable, kind);
}

void PickingController::OnDragStart(Vec2 screenPoint, bool) {
  if (const Ref<Pickable> pickable = PickableAt(screenPoint)) BeginDrag(*pickable);
}

void PickingController::HandleTap(Vec2 screenPoint, TapKind kind) {
  // When a long press has turned one thing into another, lifting the finger must not tap the new one.
  if (running() && (!kind.isLongTap || PickableAt(screenPoint).id() == longPressed_))
    OnTap(screenPoint, kind);
}

void PickingController::HandleLongPress(Vec2 screenPoint) {
  // Noted before OnDragStart, which may change what lies under the finger; HandleTap compares
  // against it later.
  longPressed_ = PickableAt(screenPoint).id();
  if (running() && longPressStartsDrag) OnDragStart(screenPoint, true);
}

void PickingController::FollowFinger() {
  if (!dragged_) return;
  if (!dragged_->running()) return EndDrag();
  const auto under = camera_->ScreenRay(gestures_->position()).HitPlane(place_);
  if (!under) return;
  const Vec3 place(under->x + grip_.x, place_.y, under->z + grip_.z);
  // The distance is taken from where the item was last put, not from the last frame, so tiny steps
  // add up until they count.
  if (Distance(place, place_) < 1e-4f) return;
  place_ = place;
  dragged_->transform().SetPosition(place);
  moved.Emit(dragged_->object());
}

void RegisterTouchControls() { RegisterComponents<TouchGestures, MapCamera, PickingController, Pickable>(); }

}  // namespace engine
