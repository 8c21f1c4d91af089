// Effects on what cameras draw: the blur and the shake. Neither changes what a camera's conversions give.
#pragma once

#include "engine/render/camera.h"

namespace engine {

// While it runs, it keeps `target` a blurred copy of the picture as the camera on its object leaves it.
// Afterwards the last copy stays, also across scenes.
class BlurSource : public Component {
 public:
  static void Describe(Type<BlurSource>& type) {
    type.Field("target", &BlurSource::target).Field("maxUpdateRate", &BlurSource::maxUpdateRate);
  }
  void OnEnable() override { Active<BlurSource>().Add(this); }
  void OnDisable() override { Active<BlurSource>().Remove(this); }
  void Validate() const override;

  Asset<RenderTexture> target;
  float maxUpdateRate = 60;  // copies a second; 0 makes none
};

// Shakes the cameras that draw to the screen: 0.01 is a nudge, 0.1 a thud, and 0.3 the most. A stronger shake
// also lasts longer, and a weak one does not cut it short.
void ShakeCameras(float strength);

// The camera's projection as it is drawn in this frame, shake included.
Mat4 DrawnProjection(const Camera& camera);

}  // namespace engine
