/*
 * Reads the settings file into a map once, answers from memory, and writes the whole map back in
 * Save. changed_ marks edits since the last Save, while unsaved_ remembers that an earlier write
 * failed.
 */
#include "engine/host/preferences.h"

#include <charconv>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

// One "key=value" a line.
const std::string kFileName = "preferences";

}  // namespace

Preferences::Preferences(Files& files) : files_(files) {
  std::istringstream text;
  try {
    text.str(files_.Read(kFileName).value_or(""));
  } catch (const FileError& failure) {
    LogWarning("the settings are not kept in this run: {}", failure.what());
    readable_ = false;
  }
  for (std::string line; std::getline(text, line);) {
    // The last '=' splits the line, so a key may contain one: "a=b=5" gives the key "a=b" and the
    // value 5.
    const std::size_t equals = line.rfind('=');
    const char* end = line.data() + line.size();
    int value = 0;
    // Without an '=', npos + 1 wraps to 0 and the pointer stays inside the line; the test below
    // then drops it.
    const auto [stop, error] = std::from_chars(line.data() + (equals + 1), end, value);
    if (equals != std::string::npos && error == std::errc() && stop == end)
      values_[line.substr(0, equals)] = value;
  }
}

int Preferences::Get(std::string_view key, int fallback) const {
  const auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

void Preferences::Set(std::string_view key, int value) {
  if (key.find('\n') != std::string_view::npos) throw std::invalid_argument("a preference key is one line");
  // Has is needed too, since Get gives 0 for a missing key and a first Set to 0 would look like no
  // change.
  if (Has(key) && Get(key) == value) return;
  values_[std::string(key)] = value;
  changed_ = true;
}

void Preferences::Delete(std::string_view key) {
  if (values_.erase(std::string(key)) != 0) changed_ = true;
}

void Preferences::Save() {
  // The exchange stands first because || would skip it when unsaved_ is already true, leaving
  // changed_ set.
  unsaved_ = std::exchange(changed_, false) || unsaved_;
  if (!unsaved_ || !readable_) return;
  std::string text;
  for (const auto& [key, value] : values_) text += Format("{}={}\n", key, value);
  try {
    files_.Replace(kFileName, text);
    unsaved_ = false;
  } catch (const FileError& failure) {
    LogWarning("the settings were not saved: {}", failure.what());
  }
}

}  // namespace engine
