/*
 * Enters two resource kinds and this folder's component types in the engine's registries; a new
 * component type joins the one list.
 */
#include "engine/render/rendering.h"

#include "engine/render/camera_effects.h"
#include "engine/render/lighting.h"
#include "engine/render/model_renderer.h"
#include "engine/render/sea.h"

namespace engine {

void RegisterRendering() {
  resources().RegisterKind<RenderTexture>();
  resources().RegisterKind<Material>();
  RegisterComponents<Camera, BlurSource, ModelRenderer, Light, Atmosphere, Sea, Shore>();
}

}  // namespace engine
