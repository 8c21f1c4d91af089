/*
 * Loads templates and scenes, and copies object trees in two passes. CopyShape first makes all
 * objects and components and notes each original with its twin in a CloneMap; CloneTree then
 * clones the fields. Only with the complete map can a field that refers to a later sibling be led
 * to that sibling's copy.
 */
#include "engine/scene/template.h"

#include "engine/scene/scene_builder.h"

namespace engine {
namespace {

using ComponentPairs = std::vector<std::pair<const Component*, Component*>>;

std::unique_ptr<Object> CopyShape(const Object& original, CloneMap& copies, ComponentPairs& components) {
  auto copy = std::make_unique<Object>(original.name);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->SetActive(original.activeSelf());
  copy->transform().CopyLocalValuesFrom(original.transform());
  copies.Add(original, *copy);
  for (const auto& component : original.components()) {
    Component& twin = copy->AddComponent(component->type());
    copies.Add(*component, twin);
    components.emplace_back(component.get(), &twin);
  }
  // Depth first: an object's components are listed before those of its children, and their fields
  // are cloned in that order.
  for (const auto& child : original.children()) copy->Adopt(CopyShape(*child, copies, components));
  return copy;
}

}  // namespace

std::shared_ptr<Template> Template::Load(const Node& declaration) {
  return std::make_shared<Template>(Template{SceneBuilder::Build(declaration)});
}

std::shared_ptr<Scene> Scene::Load(const Node& declaration) {
  // Only copies the lines, so a mistake inside a scene comes to light in Build, not here.
  return std::make_shared<Scene>(Scene{declaration});
}

std::unique_ptr<Object> Scene::Build() const { return SceneBuilder::Build(declaration); }

std::unique_ptr<Object> CloneTree(const Object& original) {
  CloneMap copies;
  ComponentPairs components;
  std::unique_ptr<Object> root = CopyShape(original, copies, components);
  for (const auto& [component, twin] : components) {
    twin->place_ = component->place_;
    twin->enabled_ = component->enabled_;
    component->type().info.CloneFields(component, twin, copies);
  }
  return root;
}

Ref<Object> LoadTemplate(std::string_view path) {
  const Asset<Template> found = resources().Load<Template>(path);
  return found ? found->root.get() : nullptr;
}

}  // namespace engine
