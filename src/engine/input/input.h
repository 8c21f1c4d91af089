// Fingers, keys and typed text, as they stand in the current frame.
#pragma once

#include <bitset>
#include <deque>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/run_state.h"

namespace engine {

enum class TouchPhase { Began, Held, Ended, Canceled };

// A finger, or the mouse while its left button is down. It lasts at least two frames: it never begins and
// ends in the same one.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};  // pixels from the bottom left
  Vec2 delta{0};     // since the last frame
  Vec2 start{0};
  float seconds = 0;  // since it began, unscaled

  bool lifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// Letters are their lower-case ASCII codes: Key{'l'}.
enum class Key : unsigned char {
  Backspace = 8,
  Return = 13,
  Escape = 27,
  Space = 32,
  Delete = 127,
  Left,
  Right
};

struct TouchEvent {
  int id;
  TouchPhase phase;
  Vec2 position;
};
struct WheelEvent {
  float notches;  // positive away from the player
  Vec2 position;
};
struct KeyEvent {
  Key key;
  bool down;  // comes again while a held key repeats
};
struct TextEvent {
  std::string text;  // UTF-8
};
using InputEvent = std::variant<TouchEvent, WheelEvent, KeyEvent, TextEvent>;

class Input {
 public:
  std::span<const Touch> touches() const { return touches_; }
  // The oldest touch, or null.
  const Touch* primary() const { return touches_.empty() ? nullptr : &touches_.front(); }
  // Where the oldest touch is, or where the last one was.
  Vec2 pointerPosition() const { return pointerPosition_; }
  float wheel() const { return wheel_; }
  Vec2 wheelPosition() const { return wheelPosition_; }

  bool Held(Key key) const { return held_[static_cast<std::size_t>(key)]; }
  // Went down, or repeated, in this frame.
  bool Pressed(Key key) const { return pressed_[static_cast<std::size_t>(key)]; }
  const std::string& typedText() const { return typedText_; }
  // Set while a text field has the focus: the host offers its keyboard, and keys are not commands.
  bool textEntry = false;

  // Events wait for the next frame.
  void Push(InputEvent event) { waiting_.push_back(std::move(event)); }
  // Ends every touch without a tap, as when the window loses the focus.
  void CancelTouches() { cancel_ = true; }
  void BeginFrame(float realSeconds);

 private:
  // Each gives false when its event must wait for the next frame so that an earlier one is not overwritten.
  bool Apply(const TouchEvent& event);
  bool Apply(const WheelEvent& event);
  bool Apply(const KeyEvent& event);
  bool Apply(const TextEvent& event);

  std::deque<InputEvent> waiting_;
  std::vector<Touch> touches_;
  Vec2 pointerPosition_{0};
  Vec2 wheelPosition_{0};
  float wheel_ = 0;
  std::bitset<256> held_;
  std::bitset<256> pressed_;
  std::string typedText_;
  bool cancel_ = false;
};

inline Input& input() { return RunState<Input>(); }

}  // namespace engine
