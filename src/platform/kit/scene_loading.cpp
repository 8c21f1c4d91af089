#include "platform/kit/scene_loading.h"

#include "engine/animation/tween.h"
#include "engine/scene/world.h"

using namespace engine;

void SuperOnEnableLoadScene::OnEnable() {
  DelayedCall(0.25f, [name = sceneName] { world().LoadScene(name); });
}

void SuperOnEnableLoadScene::Validate() const {
  if (!resources().Has(Scene::kKind, sceneName))
    throw std::runtime_error(Format("there is no scene `{}`", sceneName));
}
