// Selecting objects in the world by touch, and dragging them over the ground.
#pragma once

#include "engine/input/touch_gestures.h"
#include "engine/render/camera.h"

namespace engine {

class PickingController;

// Marks an object that can be picked by a collider on it or below it.
class Pickable : public Component {
 public:
  void OnDestroy() override;

 private:
  friend class PickingController;

  Ref<PickingController> draggedBy_;
};

// Shares its object with a Camera and TouchGestures. On its own it selects what is tapped and drags what is
// dragged; a game overrides the hooks to decide otherwise.
class PickingController : public Component {
 public:
  static void Describe(Type<PickingController>& type);
  void Validate() const override;
  void OnCreate() override;
  // Late, so that the item stays under the finger whatever has moved the camera in this frame.
  void OnLateFrame(float dt) override;
  void OnDisable() override { EndDrag(); }

  // The nearest running Pickable seen at a screen point. Other colliders do not hide it.
  Ref<Pickable> PickableAt(Vec2 screenPoint) const;

  // Raises `selected`.
  virtual void Select(Pickable& pickable, TapKind kind);
  // Selects it and ties it to the finger of the present gesture, at the height that it has.
  void BeginDrag(Pickable& pickable);
  // Lets go of the dragged item, if any; the rest of its gesture does nothing.
  void EndDrag();
  Ref<Pickable> dragged() const { return dragged_; }

  Signal<Object&> selected;
  // When the item is taken up, and in each frame in which it moves.
  Signal<Object&> moved;
  // With the end position. Comes once for every drag, however it ends: also when the item is switched off or
  // destroyed, or this controller or the gestures are disabled.
  Signal<Vec3, Object&> moveEnded;

  Layers layers;  // of the colliders that count
  bool longPressStartsDrag = true;

 protected:
  virtual void OnTap(Vec2 screenPoint, TapKind kind);
  // At the point that was pressed. Unless it calls BeginDrag, the gesture goes on to pan the camera.
  virtual void OnDragStart(Vec2 screenPoint, bool isLongPress);

 private:
  void HandleTap(Vec2 screenPoint, TapKind kind);
  void HandleLongPress(Vec2 screenPoint);
  void FollowFinger();

  Ref<Camera> camera_;
  Ref<TouchGestures> gestures_;
  Ref<Pickable> dragged_;
  Entity::Id longPressed_;
  Vec3 grip_{0};   // from the point under the finger to the item
  Vec3 place_{0};  // where the item was last put
};

void RegisterTouchControls();

}  // namespace engine
