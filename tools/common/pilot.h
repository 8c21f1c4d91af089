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
  void Type(std::string_view text);

  bool CanTap(std::string_view name) const;
  // Whether a visible label contains the text.
  bool Shows(std::string_view text) const;

  // Runs one line of the command language that docs/tools.md describes. Never throws.
  engine::Json Execute(std::string_view line);
  bool hasQuit() const { return quit_; }

 private:
  void Touch(engine::TouchPhase phase, engine::Vec2 point);
  void Run(std::string_view command, std::string_view arguments, engine::Json& answer);

  bool quit_ = false;
};
