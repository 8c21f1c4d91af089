// An encrypted JSON file in the player's data folder that never destroys what it could not understand.
#pragma once

#include <functional>

#include "engine/core/json.h"

// Failures are warnings in the log. Keep one SaveFile for the run: it remembers what Load found.
class SaveFile {
 public:
  SaveFile(std::string_view name, std::string_view password) : name_(name), password_(password) {}

  // Hands the content to `read`, which throws engine::JsonError to refuse it. False when there is nothing
  // usable: a damaged or refused file is then moved aside.
  bool Load(const std::function<void(const engine::Json&)>& read);
  // False when it failed, or would have written over a file that could be neither read nor moved aside.
  bool Save(const engine::Json& content);

 private:
  enum class Obstacle { None, DamagedFile, UnreadFile };

  // Throws engine::FileError when the file is still in the way.
  void ClearObstacle();

  std::string name_;
  std::string password_;
  Obstacle obstacle_ = Obstacle::None;
};
