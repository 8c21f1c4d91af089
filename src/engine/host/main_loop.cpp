#include "engine/host/main_loop.h"

#include <ctime>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/core/frame_time.h"
#include "engine/core/screen.h"
#include "engine/engine.h"
#include "engine/host/host.h"
#include "engine/host/window.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// A longer gap between frames is time away, as when the machine was asleep.
constexpr double kLongestFrame = 5;

// Unlike the steady clock, this one goes on while the machine sleeps.
double SecondsSinceBoot() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

void RunInWindow(Engine& engine, Window& window) {
  using Clock = std::chrono::steady_clock;
  Renderer renderer;
  AudioOutput audio;
  double previous = SecondsSinceBoot();
  Clock::time_point due = Clock::now();
  for (window.PumpEvents(engine); !host().quitRequested(); window.PumpEvents(engine)) {
    const double now = SecondsSinceBoot();
    double passed = now - std::exchange(previous, now);
    if (window.minimized() || passed > kLongestFrame) frameTime().Skip(std::exchange(passed, 0));
    audio.SetPaused(window.minimized());
    if (window.minimized()) {
      host().EndFrame();
      window.WaitForEvent();
      continue;
    }
    engine.Frame(static_cast<float>(passed));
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
