// Turns the lines of a template or scene into a dormant object tree.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class SceneBuilder {
 public:
  // Throws ContentError.
  static std::unique_ptr<Object> Build(const Node& declaration);

 private:
  struct PendingFields {
    Ref<Component> component;
    const Node* line;
  };

  std::unique_ptr<Object> Begin(const Node& line, std::string_view name);
  void Apply(const Node& body, Object& object);
  void DescribeComponent(const Node& line, std::string_view typeName, bool another, Object& object);
  void Remove(const Node& line, Object& object);
  void ReadFields(const PendingFields& pending, Object& root);
  void CheckRemovals(const Node& declaration, const Object& root) const;

  // Fields are read once the whole tree stands, so that they may refer to any part of it.
  std::vector<PendingFields> pending_;
  std::size_t clonedObjects_ = 0;
  bool removedAny_ = false;
};

}  // namespace engine
