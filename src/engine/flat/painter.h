// The base of every component that is drawn flat: canvases, images, labels, particles.
#pragma once

#include "engine/core/active_list.h"
#include "engine/flat/draw_list.h"
#include "engine/render/camera.h"

namespace engine {

// A painter below a container (a canvas) is painted by that container, in the order of the hierarchy. Any
// other stands alone: each camera paints those it sees after its models, by `sortingOrder` and then from far
// to near, and the overlays follow the last camera.
class Painter : public Component {
 public:
  // How one that stands alone is shown.
  enum class Space {
    World,       // by the cameras that see its layer, hidden by models in front of it
    WorldOnTop,  // the same, but never hidden
    Overlay,     // over everything, with world x and y as screen pixels
  };

  static void Describe(Type<Painter>& type) { type.Field("sortingOrder", &Painter::sortingOrder); }
  void OnEnable() override { Active<Painter>().Add(this); }
  void OnDisable() override { Active<Painter>().Remove(this); }

  // `list.state.localToWorld` is already its object's. It must change nothing that the game can read.
  virtual void Paint(DrawList& list) const = 0;
  virtual Space space() const { return Space::World; }
  virtual bool SeenBy(const Camera& camera) const { return camera.layers.Has(object().layer); }
  virtual bool isContainer() const { return false; }
  // True unless a container above it paints it.
  virtual bool standsAlone() const;

  int sortingOrder = 0;

 private:
  mutable Ref<Painter> knownContainer_;
};

}  // namespace engine
