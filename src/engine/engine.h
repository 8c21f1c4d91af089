// One run of the engine, and the order of the steps in its frames.
#pragma once

namespace engine {

class Host;

// Only one exists at a time. It registers the engine's own components and resource kinds; destroying it
// destroys every object and then all run state. It draws nothing: a Renderer reads the world between frames.
class Engine {
 public:
  // The host must outlive it.
  explicit Engine(Host& runHost);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  void Frame(float realSeconds);

  void SetPaused(bool paused);
  void SetFocused(bool focused);
  // Tells the components that the player leaves.
  void Quit();
};

}  // namespace engine
