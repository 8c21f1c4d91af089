// The player's stored settings: whole numbers by name.
#pragma once

#include <map>

#include "engine/host/files.h"

namespace engine {

// Changes are written at the end of the frame. A file that fails costs a warning, never the game.
class Preferences {
 public:
  explicit Preferences(Files& files);

  bool Has(std::string_view key) const { return values_.contains(key); }
  int Get(std::string_view key, int fallback = 0) const;
  void Set(std::string_view key, int value);
  void Delete(std::string_view key);

  bool changed() const { return changed_; }
  // Writes now what is not yet on disk, also what an earlier call failed to write.
  void Save();

 private:
  Files& files_;
  std::map<std::string, int, std::less<>> values_;
  bool changed_ = false;
  bool unsaved_ = false;
  bool readable_ = true;  // a file that could not be read is not written over
};

}  // namespace engine
