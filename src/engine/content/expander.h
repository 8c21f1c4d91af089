// Spells out the shorthand of content files (`define` and `use`, `for`, `let`, `when`, braces), so that a
// family is written once and the readers of models, templates and sounds only ever see plain lines.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>

#include "engine/content/node.h"

namespace engine {

class Expander {
 public:
  // The variables in force at a line: a chain from the innermost outwards.
  struct Variable;
  using Scope = std::shared_ptr<const Variable>;

  // Notes the file's `define` lines. The nodes must outlive the expander.
  void AddDefinitions(std::span<const Node> file);

  // Calls `found` with the bare first line of each declaration that the file makes. The bodies are left
  // for Expand, since most are never needed in a run.
  using Found = std::function<void(const Node& head, const Node& source, const Scope& scope)>;
  void Declarations(std::span<const Node> file, const Found& found) const;
  Node Expand(const Node& source, const Scope& scope) const;

 private:
  struct Definition {
    const Node* node;
    Scope scope;  // the `let` lines above it in its file
  };
  class Walk;

  std::map<std::string, Definition, std::less<>> definitions_;
};

}  // namespace engine
