// Object trees described in content: templates to be cloned, and scenes.
#pragma once

#include "engine/scene/component.h"

namespace engine {

struct Template {
  static constexpr std::string_view kKind = "template";
  static std::shared_ptr<Template> Load(const Node& declaration);

  std::unique_ptr<Object> root;
};

// A scene is written like a template; its root lies at the top of the scene graph while it is loaded.
struct Scene {
  static constexpr std::string_view kKind = "scene";
  static std::shared_ptr<Scene> Load(const Node& declaration);

  // Scenes are large and seldom loaded, so only their lines are kept. Throws ContentError.
  std::unique_ptr<Object> Build() const;

  Node declaration;
};

// A dormant copy with the declared fields of every component; references within the tree point into the copy.
std::unique_ptr<Object> CloneTree(const Object& original);

// The root of the template at `path`, or none. It is dormant: clone it with Instantiate, never change it.
Ref<Object> LoadTemplate(std::string_view path);

}  // namespace engine
