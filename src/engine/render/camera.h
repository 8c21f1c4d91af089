// A view of the world, and the conversions between the world and the screen.
#pragma once

#include "engine/core/active_list.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class Camera : public Component {
 public:
  static void Describe(Type<Camera>& type);
  void OnEnable() override { Active<Camera>().Add(this); }
  void OnDisable() override { Active<Camera>().Remove(this); }
  void Validate() const override;

  // The running camera tagged "MainCamera", or none.
  static Ref<Camera> Main();

  // In pixels: the size of the screen, or of the target.
  Vec2 viewSize() const;
  // The object's scale has no effect on the view.
  Mat4 worldToView() const;
  Mat4 projection() const;

  // x and y in pixels from the bottom left; z is the distance in front of the camera.
  Vec3 WorldToScreen(const Vec3& point) const;
  Vec3 ScreenToWorld(const Vec3& screenPoint) const;
  Ray ScreenRay(const Vec2& screenPoint) const;

  float fieldOfView = 60;  // vertical
  bool orthographic = false;
  float orthographicSize = 5;  // half the height of the view
  float nearClip = 0.3f;
  float farClip = 1000;
  int order = 0;  // a camera of higher order draws later
  Layers layers;
  bool clear = true;            // false draws over what earlier cameras drew
  Color background = kBlack;    // on the screen, the scene's sky takes its place
  Asset<RenderTexture> target;  // none: the screen
  // For the interface: it draws no models, clears nothing and never shakes. It follows all cameras that are
  // not so, and has the window's resolution whatever the world's.
  bool flatOnly = false;

 private:
  // Half the width and height of the view at a distance in front of the camera.
  Vec2 HalfExtent(float distance) const;
};

}  // namespace engine
