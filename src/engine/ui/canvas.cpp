/*
 * Fits a canvas to the screen or to its camera's view, and paints the objects below it. Fit takes
 * the scale factor from a CanvasScaler on the same object, then sets the canvas's own transform.
 * Space, viewer and visibility go by the mode and camera of the outermost canvas, so nested ones
 * follow it.
 */
#include "engine/ui/canvas.h"

#include "engine/core/screen.h"
#include "engine/ui/canvas_walk.h"

namespace engine {

void Canvas::Describe(Type<Canvas>& type) {
  type.Base<Painter>()
      .Field("mode", &Canvas::mode)
      .Field("camera", &Canvas::camera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("onTop", &Canvas::onTop)
      .Field("ownSorting", &Canvas::ownSorting);
}

void Canvas::OnCreate() {
  screen().resized.Add(this, [this] { Fit(); });
  Fit();
}

void Canvas::OnEnable() {
  Painter::OnEnable();
  Active<Canvas>().Add(this);
  Fit();
}

void Canvas::OnDisable() {
  Painter::OnDisable();
  Active<Canvas>().Remove(this);
}

void Canvas::Paint(DrawList& list) const {
  // The walk of the canvas above reaches everything below this one.
  if (!standsAlone()) return;
  // The walk overwrites transform, opacity and clip for each painter, so the caller's state is put
  // back at the end.
  const DrawList::State outer = list.state;
  WalkCanvas(*this, [&](const Object& object, const Surroundings& around) {
    ForEachRunning<Painter>(object, [&](const Painter& painter) {
      // The walk starts at this canvas's own object, so without this test Paint would call itself
      // without end.
      if (painter.isContainer()) return;
      list.state.localToWorld = object.transform().localToWorld();
      list.state.opacity = around.opacity;
      list.state.clip = around.clip;
      painter.Paint(list);
    });
  });
  list.state = outer;
}

Painter::Space Canvas::space() const {
  const Canvas& top = root();
  if (top.isOverlay()) return Space::Overlay;
  return onTop || top.onTop ? Space::WorldOnTop : Space::World;
}

bool Canvas::SeenBy(const Camera& viewer) const {
  const Canvas& top = root();
  return top.mode == CanvasMode::World ? Painter::SeenBy(viewer) : top.camera.get() == &viewer;
}

void Canvas::ShowOn(Ref<Camera> newCamera) {
  mode = CanvasMode::Camera;
  camera = newCamera;
  Fit();
}

void Canvas::Fit() {
  if (mode == CanvasMode::World || &root() != this) return;
  const Vec2 pixels = isOverlay() ? screen().size() : camera->viewSize();
  for (const auto& component : object().components()) {
    const auto* scaler = dynamic_cast<const CanvasScaler*>(component.get());
    // With several enabled scalers the last one counts.
    if (scaler && scaler->enabled()) scaleFactor_ = scaler->ScaleFactor(pixels);
  }

  Vec3 middle(pixels / 2.0f, 0);
  Quat rotation{1, 0, 0, 0};
  float pixelSize = 1;
  if (!isOverlay()) {
    // Outside the camera's range it would take touches without being seen.
    const float margin = (camera->farClip - camera->nearClip) / 1000;
    // With clip planes at 1 and 1001 the margin is 1, so the distance stays between 2 and 1000.
    const float distance =
        std::min(std::max(planeDistance, camera->nearClip + margin), camera->farClip - margin);
    middle = camera->ScreenToWorld(Vec3(pixels / 2.0f, distance));
    rotation = camera->transform().rotation();
    // From the middle to the lower edge is half the view's height: 5 world units on a view 1000
    // pixels high make 0.01 a pixel.
    pixelSize = Distance(middle, camera->ScreenToWorld(Vec3(pixels.x / 2, 0, distance))) * 2 / pixels.y;
  }
  const Vec3 above = object().parent() ? object().parent()->transform().worldScale() : Vec3(1);
  Transform& own = transform();
  own.SetPivot(Vec2(0.5f));
  // At 1440 by 2560 pixels and a factor of 2 the layout has 720 by 1280 units; the local scale
  // below makes each unit 2 pixels again.
  own.SetSize(pixels / scaleFactor_);
  own.SetRotation(rotation);
  own.SetPosition(middle);
  // Dividing cancels the parent's scale. A parent flattened on one axis would mean a division by
  // zero, so the old scale stays.
  if (above.x * above.y * above.z != 0) own.SetLocalScale(pixelSize * scaleFactor_ / above);
}

const Canvas& Canvas::root() const {
  const Ref<Object> parent = object().parent();
  const Ref<Canvas> above = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
  return above ? above->root() : *this;
}

Ref<Camera> Canvas::viewer() const {
  const Canvas& top = root();
  if (top.isOverlay()) return nullptr;
  const Ref<Camera> chosen = top.camera ? top.camera : Camera::Main();
  return chosen && chosen->running() && !chosen->target && SeenBy(*chosen) ? chosen : nullptr;
}

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
  type.Field("reference", &CanvasScaler::reference)
      .Field("fit", &CanvasScaler::fit)
      .Field("match", &CanvasScaler::match);
}

void CanvasScaler::Apply() {
  if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->Fit();
}

float CanvasScaler::ScaleFactor(Vec2 screenSize) const {
  // At least 1, against division by zero. 1440 by 1920 on the default reference gives 2 and 1.5,
  // so `fit` takes 1.5 and a match of 0 takes 2.
  const Vec2 ratio = screenSize / glm::max(reference, Vec2(1));
  if (fit) return std::min(ratio.x, ratio.y);
  // A geometric mean, so that half the width and twice the height cancel out.
  return std::pow(ratio.x, 1 - Clamp01(match)) * std::pow(ratio.y, Clamp01(match));
}

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
  type.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksTouches", &CanvasGroup::blocksTouches);
}

}  // namespace engine
