/*
 * Asks a replaceable source kept in the run's state for the time, and the host's clock while that
 * source is empty.
 */
#include "data/game_now.h"

#include "engine/core/run_state.h"
#include "engine/host/host.h"

using namespace engine;

namespace {

struct GameClock {
  std::function<Ticks()> source;
};

}  // namespace

Ticks GameNow() {
  const auto& source = RunState<GameClock>().source;
  return source ? source() : host().UtcNow();
}

void SetGameNowSource(std::function<Ticks()> source) { RunState<GameClock>().source = std::move(source); }
