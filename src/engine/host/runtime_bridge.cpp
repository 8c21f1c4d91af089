/*
 * Joins class and operation into one map key, such as "ANRSupervisor.start", under which Define
 * stores a callable and CallStatic runs it on the caller's thread.
 */
#include "engine/host/runtime_bridge.h"

#include <stdexcept>

#include "engine/core/format.h"

namespace engine {

void RuntimeBridge::Define(std::string_view className, std::string_view operation, Operation call) {
  // Defining the same name again replaces the earlier operation.
  operations_[Format("{}.{}", className, operation)] = std::move(call);
}

std::string RuntimeBridge::CallStatic(std::string_view className, std::string_view operation) const {
  const auto found = operations_.find(Format("{}.{}", className, operation));
  if (found == operations_.end())
    throw std::invalid_argument(Format("the platform has no operation {}.{}", className, operation));
  return found->second();
}

}  // namespace engine
