// Plays a run in a window, in real time.
#pragma once

namespace engine {

class Engine;
class Window;

// Returns when the player quits. It keeps to the screen's target frame rate, and rests while minimised.
void RunInWindow(Engine& engine, Window& window);

}  // namespace engine
