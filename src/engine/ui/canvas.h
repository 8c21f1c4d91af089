// The root of a piece of interface, and the components that change everything below their object.
#pragma once

#include "engine/flat/painter.h"

namespace engine {

enum class CanvasMode {
  Overlay,  // fills the screen, over every camera
  Camera,   // fills the view of its camera at `planeDistance`; an overlay while it has no camera
  World,    // keeps its own pose and size
};
inline EnumNames<CanvasMode> NamesOf(CanvasMode) {
  return {{"Overlay", CanvasMode::Overlay}, {"Camera", CanvasMode::Camera}, {"World", CanvasMode::World}};
}

// Paints the objects below it, later ones over earlier ones, and lets them be touched. Unless it is in the
// world it sets the pose and the size of its own object, so animate a child. A canvas below another one takes
// that one's mode and camera.
class Canvas : public Painter {
 public:
  static void Describe(Type<Canvas>& type);
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void Paint(DrawList& list) const override;
  Space space() const override;
  bool SeenBy(const Camera& viewer) const override;
  bool isContainer() const override { return true; }
  bool standsAlone() const override { return ownSorting || &root() == this; }

  // Switches to the Camera mode at once; none makes it an overlay.
  void ShowOn(Ref<Camera> newCamera);
  // Brings the pose and the size up to date; the engine does so every frame.
  void Fit();
  // Pixels for each unit of the interface. It stays as it is while no scaler is enabled.
  float scaleFactor() const { return root().scaleFactor_; }

  // The outermost canvas at or above it.
  const Canvas& root() const;
  // The camera that it is touched through; none for an overlay, or when no camera shows it.
  Ref<Camera> viewer() const;

  CanvasMode mode = CanvasMode::Overlay;
  Ref<Camera> camera;        // in the world: the one that it is touched through, if not the main camera
  float planeDistance = 10;  // kept within what the camera sees
  bool onTop = false;        // models in front of it do not hide it
  bool ownSorting = false;   // below another canvas: is sorted by its own `sortingOrder` and leaves masks

 private:
  bool isOverlay() const { return mode == CanvasMode::Overlay || (mode == CanvasMode::Camera && !camera); }

  float scaleFactor_ = 1;
};

// Sets how large the units of the canvas on its object are, so that one layout serves every screen.
class CanvasScaler : public Component {
 public:
  static void Describe(Type<CanvasScaler>& type);
  void OnEnable() override { Apply(); }

  // Rescales the canvas now instead of at the end of the frame.
  void Apply();
  virtual float ScaleFactor(Vec2 screenSize) const;

  Vec2 reference{720, 1280};
  bool fit = true;  // the whole reference is always on screen; false uses `match`
  float match = 0;  // 0 keeps the reference's width, 1 its height
};

// Fades its object and all below it, or keeps touches from them. At alpha 0 they are not there for touches.
class CanvasGroup : public Component {
 public:
  static void Describe(Type<CanvasGroup>& type);

  float alpha = 1;
  bool interactable = true;   // false: controls do not react, but still stop touches
  bool blocksTouches = true;  // false: touches go through to what lies behind
};

// Hides whatever of the objects below it lies outside its rectangle, from touches too.
class Mask : public Component {
 public:
  static void Describe(Type<Mask>& type) { type.Field("cornerRadius", &Mask::cornerRadius); }

  float cornerRadius = 0;
};

}  // namespace engine
