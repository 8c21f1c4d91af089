// Lets the player pan and zoom a camera that looks down on level ground.
#pragma once

#include "engine/input/touch_gestures.h"
#include "engine/render/camera.h"

namespace engine {

// Shares its object with a Camera and TouchGestures; the object's parent, the rig, may be turned about y.
// It keeps no position of its own, so other code may move the object at any time.
class MapCamera : public Component {
 public:
  static void Describe(Type<MapCamera>& type);
  void Validate() const override;
  void OnCreate() override;
  void OnFrame(float dt) override;
  void OnDisable() override { Stop(); }

  // While true the camera neither pans, zooms, coasts nor springs back.
  virtual bool IsFrozen() const { return false; }

  Camera& camera() const { return *camera_; }
  // The world point of the ground that is seen at a screen point.
  Vec3 GroundAt(Vec2 screenPoint) const;
  // The way over the ground between two screen points. A drag moves the camera by the opposite.
  Vec3 DragVector(Vec2 from, Vec2 to) const { return GroundAt(to) - GroundAt(from); }
  // The nearest world position of the same height from which the camera looks inside the boundaries.
  Vec3 ClampToBoundaries(const Vec3& position) const;

  bool coasting() const { return velocity_ != Vec2(0); }
  void Stop() { velocity_ = Vec2(0); }

  // Where the ground at the middle of the screen may lie, as x and z of the rig: across and up the screen.
  Vec2 boundaryMin{-20};
  Vec2 boundaryMax{20};
  float overscroll = 1.5f;  // how far a finger can pull it beyond them
  float minHeight = 55;     // of its local position
  float maxHeight = 90;
  float groundHeight = 0;  // in the world
  float friction = 4;      // a fling carries as far as 1 / friction seconds at its first speed

 private:
  bool Obeys() const { return running() && !IsFrozen(); }
  Quat RigRotation() const;
  Vec2 OnRig(const Vec3& worldVector) const;
  // The ground at the middle of the screen, in the terms of the boundaries.
  Vec2 FocusFrom(const Vec3& position) const;
  void Shift(Vec2 step);

  void Catch();
  void Pan(Vec2 from, Vec2 to);
  void Zoom(Vec2 about, float factor);
  void Fling(Vec2 screenVelocity);

  Ref<Camera> camera_;
  Ref<TouchGestures> gestures_;
  Vec2 velocity_{0};  // of the focus
};

}  // namespace engine
