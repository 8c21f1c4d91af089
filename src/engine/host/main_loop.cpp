#include "engine/host/main_loop.h"

#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/core/frame_time.h"
#include "engine/core/screen.h"
#include "engine/engine.h"
#include "engine/host/host.h"
#include "engine/host/window.h"
#include "engine/render/renderer.h"

namespace engine {

void RunInWindow(Engine& engine, Window& window) {
  using Clock = std::chrono::steady_clock;
  Renderer renderer;
  AudioOutput audio;
  Clock::time_point previous = Clock::now();
  Clock::time_point due = previous;
  for (window.PumpEvents(engine); !host().quitRequested(); window.PumpEvents(engine)) {
    const Clock::time_point now = Clock::now();
    const std::chrono::duration<float> passed = now - std::exchange(previous, now);
    audio.SetPaused(window.minimized());
    if (window.minimized()) {
      frameTime().Skip(passed.count());
      host().EndFrame();
      window.WaitForEvent();
      continue;
    }
    engine.Frame(passed.count());
    audio.Update();
    Guarded("drawing", [&] { renderer.Draw(); });
    window.Present();

    // A late frame is not made up for by hurrying the next ones.
    const auto period =
        std::chrono::nanoseconds(std::chrono::seconds(1)) / std::max(1, screen().targetFrameRate);
    due = std::max(due + period, Clock::now());
    std::this_thread::sleep_until(due);
  }
  engine.Quit();
}

}  // namespace engine
