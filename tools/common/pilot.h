// Plays the game by touch alone. Points are pixels from the top left, as in a screenshot.
#pragma once

#include "common/scripted_run.h"
#include "engine/core/json.h"
#include "engine/input/input.h"

// What cannot be done throws, with the reason.
class Pilot : public ScriptedRun {
 public:
  using ScriptedRun::ScriptedRun;

  // Touches the middle of the visible control of that name, or of that path's end, as in "Popup/Close".
  void Tap(std::string_view name);
  void TapAt(engine::Vec2 point);
  void Swipe(engine::Vec2 from, engine::Vec2 to);
  // A finger that rests on the point for that long before it lets go.
  void Hold(engine::Vec2 point, double seconds);
  // Two fingers about `middle`, moving from `from` to `to` pixels apart along the line at `angle` radians.
  void Pinch(engine::Vec2 middle, float from, float to, float angle);
  // The back key of the device.
  void PressBack();
  void Type(std::string_view text);
  // Presses a key and lets go of it: a letter, as a developer's keys are.
  void PressKey(char letter);
  // Touches on board tiles. A tile that cannot be touched where it is seen is first brought to the middle of
  // the screen by a finger that pans the board.
  void TapTile(int x, int z);
  void Drag(int x1, int z1, int x2, int z2);
  // Pans the board by touch until the tile stands in the middle of the screen.
  void PanTo(int x, int z);
  // The available tiles, each with the template key of what is seen on it, or 0.
  engine::Json Board() const;
  // What a battle shows on its field: the landing points, the units and buildings of both sides and the loot
  // piles, each with the point where a finger touches it, or null when no finger can.
  engine::Json Field() const;
  // Where the tutorial's pointing hand points, in pixels from the top left, or null while none shows.
  engine::Json Hand() const;

  bool CanTap(std::string_view name) const;
  // Whether a visible label contains the text.
  bool Shows(std::string_view text) const;

  // Runs one line of the command language that docs/tools.md describes. Never throws.
  engine::Json Execute(std::string_view line);
  bool hasQuit() const { return quit_; }

 private:
  void Touch(engine::TouchPhase phase, engine::Vec2 point, int finger = 0);
  // Where a finger reaches the tile and, if one stands there, its item. Pans the board there first if need
  // be.
  engine::Vec2 ReachTile(int x, int z);
  // Drags the board by `way`, from somewhere that no item or control takes the touch, and waits for it to
  // rest.
  void Pan(engine::Vec2 way);
  void Run(std::string_view command, std::string_view arguments, engine::Json& answer);

  bool quit_ = false;
};
