#include "engine/core/run_state.h"

#include <vector>

namespace engine {
namespace {

std::vector<void (*)()>& CleanUps() {
  // Never destroyed: a run may end while the process's statics are being taken down.
  static auto* cleanUps = new std::vector<void (*)()>;
  return *cleanUps;
}

}  // namespace

void AtRunEnd(void (*cleanUp)()) { CleanUps().push_back(cleanUp); }

void EndRun() {
  while (!CleanUps().empty()) {
    const auto cleanUp = CleanUps().back();
    CleanUps().pop_back();
    cleanUp();
  }
}

}  // namespace engine
