// Storage for what the engine keeps once per run, so that ending a run leaves nothing behind.
#pragma once

namespace engine {

void AtRunEnd(void (*cleanUp)());
// Destroys every run state, the youngest first.
void EndRun();

// The run's one T, made on first use.
template <class T>
T& RunState() {
  static T* state = nullptr;
  if (!state) {
    state = new T();
    AtRunEnd([] {
      delete state;
      state = nullptr;
    });
  }
  return *state;
}

}  // namespace engine
