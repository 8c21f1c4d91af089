// The window with its OpenGL ES 3.0 context, and the events that reach the game through it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

class Window {
 public:
  struct Options {
    std::string title;
    int width = 540;
    int height = 960;
    bool hidden = false;  // for drawing into memory only; it needs no display
  };

  // Makes its context current. Throws, with one clear line, when there is no display or no OpenGL ES.
  explicit Window(const Options& options);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Hands on the touches, keys and changes of the window that have come in.
  void PumpEvents(Engine& engine);
  // Sleeps until there is something to pump, or for a quarter of a second.
  void WaitForEvent();
  void Present();

  bool minimized() const { return minimized_; }

 private:
  struct Video {
    explicit Video(bool hidden);
    ~Video();
  };

  void HandleWindowEvent(const SDL_Event& event, Engine& engine);
  void HandleInputEvent(const SDL_Event& event);
  Vec2 ToPixels(int x, int y) const;
  void ReadSize();

  Video video_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
  std::unique_ptr<void, void (*)(void*)> context_;
  int swapInterval_ = -1;
  bool minimized_ = false;
};

}  // namespace engine
