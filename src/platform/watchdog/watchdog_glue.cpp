/*
 * Passes operation names to the platform's watchdog class and returns its answer.
 */
#include "platform/watchdog/watchdog_glue.h"

#include "engine/host/host.h"

std::string SupervisorBridge::Call(std::string_view operation) {
  return engine::host().runtime().CallStatic("ANRSupervisor", operation);
}
