// The platform's own classes, reached from game code by the class's name, as a phone's runtime would reach
// classes packaged beside the game.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class RuntimeBridge {
 public:
  // Takes no argument; the text it gives is empty when it has nothing to tell.
  using Operation = std::function<std::string()>;

  void Define(std::string_view className, std::string_view operation, Operation call);
  // Throws for a class or operation that the platform does not have.
  std::string CallStatic(std::string_view className, std::string_view operation) const;

 private:
  std::map<std::string, Operation, std::less<>> operations_;  // by "Class.operation"
};

}  // namespace engine
