/*
 * Keeps a bare pointer to the current host; SetHost takes no ownership, so the host must outlive
 * its use.
 */
#include "engine/host/host.h"

#include "engine/core/run_state.h"

namespace engine {
namespace {

struct CurrentHost {
  Host* host = nullptr;
};

}  // namespace

Host& host() {
  Host* current = RunState<CurrentHost>().host;
  if (!current) throw std::logic_error("there is no host before the Engine is made");
  return *current;
}

void SetHost(Host& current) { RunState<CurrentHost>().host = &current; }

}  // namespace engine
