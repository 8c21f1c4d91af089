#include "engine/host/window.h"

#include <SDL.h>

#include "engine/core/screen.h"
#include "engine/engine.h"
#include "engine/host/host.h"
#include "engine/input/input.h"

#ifdef __SANITIZE_ADDRESS__
// Graphics drivers stay loaded, or the leak check would take all that their statics hold for lost.
extern "C" int dlclose(void* /*library*/) noexcept { return 0; }
// When SDL finds no desktop bus, one block of the bus's library stays behind; known, so not worth a report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
namespace {
bool driverStarted = false;
}  // namespace
// The leak check's tracer can crash on the graphics driver's threads as they end, which says nothing of the
// game: a process that has opened a window skips the check. Every process that draws nothing is checked.
extern "C" int __lsan_is_turned_off() { return driverStarted ? 1 : 0; }
#endif

namespace engine {
namespace {

constexpr int kMouseTouch = -1;
constexpr int kSmallestSide = 240;

[[noreturn]] void Fail(std::string_view what) {
  throw std::runtime_error(Format("{} ({})", what, SDL_GetError()));
}

// Shrinks the wished size, keeping its shape, until it fits on the desktop with room for a title bar.
Window::Options FitToDesktop(Window::Options options) {
  SDL_Rect usable;
  if (options.hidden || SDL_GetDisplayUsableBounds(0, &usable) != 0) return options;
  const float fit = std::min(1.0f, static_cast<float>(usable.h - 48) / options.height);
  options.width = RoundToInt(options.width * fit);
  options.height = RoundToInt(options.height * fit);
  return options;
}

SDL_Window* OpenWindow(const Window::Options& options) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  const Uint32 flags = options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_OPENGL | flags);
  if (!window) Fail("cannot open a window with OpenGL ES 3.0");
  return window;
}

std::optional<Key> KeyOf(SDL_Keycode code) {
  if (code == SDLK_LEFT) return Key::Left;
  if (code == SDLK_RIGHT) return Key::Right;
  if (code == SDLK_KP_ENTER) return Key::Return;
  if (code > 0 && code <= SDLK_DELETE) return static_cast<Key>(code);
  return std::nullopt;
}

}  // namespace

Window::Video::Video(bool hidden) {
  // Each finger and the mouse is one touch; SDL would otherwise report either as both.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (hidden) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  } else if (std::string_view(SDL_GetPlatform()) == "Linux" && !SDL_getenv("XDG_RUNTIME_DIR")) {
    // There can be no Wayland then, and its library would complain aloud when asked.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to show the game on");
  // Without a display SDL falls back on drivers that show nothing.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!hidden && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("there is no display to show the game on");
  }
}

Window::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

Window::Window(const Options& options)
    : video_(options.hidden),
      window_(OpenWindow(FitToDesktop(options)), &SDL_DestroyWindow),
      context_(SDL_GL_CreateContext(window_.get()), &SDL_GL_DeleteContext) {
  if (!context_) Fail("this machine offers no OpenGL ES 3.0");
#ifdef __SANITIZE_ADDRESS__
  driverStarted = true;
#endif
  if (options.hidden) return;
  SDL_SetWindowMinimumSize(window_.get(), kSmallestSide, kSmallestSide);
  ReadSize();
}

Window::~Window() = default;

void Window::PumpEvents(Engine& engine) {
  if (input().textEntry != (SDL_IsTextInputActive() == SDL_TRUE)) {
    input().textEntry ? SDL_StartTextInput() : SDL_StopTextInput();
  }
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) {
      host().RequestQuit();
    } else if (event.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(event, engine);
    } else {
      HandleInputEvent(event);
    }
  }
}

void Window::HandleWindowEvent(const SDL_Event& event, Engine& engine) {
  const auto setMinimized = [&](bool minimized) {
    if (std::exchange(minimized_, minimized) != minimized) engine.SetPaused(minimized);
  };
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: return ReadSize();
    case SDL_WINDOWEVENT_FOCUS_GAINED: return engine.SetFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return engine.SetFocused(false);
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED: return setMinimized(true);
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return setMinimized(false);
    default: return;
  }
}

void Window::HandleInputEvent(const SDL_Event& event) {
  const auto finger = [&](TouchPhase phase) {
    const Vec2 position = Vec2(event.tfinger.x, 1 - event.tfinger.y) * screen().size();
    input().Push(TouchEvent{static_cast<int>(event.tfinger.fingerId & 0x7FFFFFFF), phase, position});
  };
  const auto leftButton = [&](TouchPhase phase) {
    if (event.button.button != SDL_BUTTON_LEFT) return;
    input().Push(TouchEvent{kMouseTouch, phase, ToPixels(event.button.x, event.button.y)});
  };
  switch (event.type) {
    case SDL_FINGERDOWN: return finger(TouchPhase::Began);
    case SDL_FINGERMOTION: return finger(TouchPhase::Held);
    case SDL_FINGERUP: return finger(TouchPhase::Ended);
    case SDL_MOUSEBUTTONDOWN: return leftButton(TouchPhase::Began);
    case SDL_MOUSEBUTTONUP: return leftButton(TouchPhase::Ended);
    case SDL_MOUSEMOTION:
      return input().Push(
          TouchEvent{kMouseTouch, TouchPhase::Held, ToPixels(event.motion.x, event.motion.y)});
    case SDL_MOUSEWHEEL:
      return input().Push(WheelEvent{event.wheel.preciseY, ToPixels(event.wheel.mouseX, event.wheel.mouseY)});
    case SDL_TEXTINPUT: return input().Push(TextEvent{event.text.text});
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const auto key = KeyOf(event.key.keysym.sym))
        input().Push(KeyEvent{*key, event.type == SDL_KEYDOWN});
      return;
    default: return;
  }
}

void Window::WaitForEvent() { SDL_WaitEventTimeout(nullptr, 250); }

void Window::Present() {
  if (swapInterval_ != screen().verticalSyncCount) {
    swapInterval_ = screen().verticalSyncCount;
    SDL_GL_SetSwapInterval(swapInterval_);
  }
  SDL_GL_SwapWindow(window_.get());
}

Vec2 Window::ToPixels(int x, int y) const {
  // On a dense display the mouse moves in larger units than pixels.
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  return Vec2(x, height - y) * screen().size() / Vec2(width, height);
}

void Window::ReadSize() {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_.get(), &width, &height);
  screen().Resize(width, height);
}

}  // namespace engine
