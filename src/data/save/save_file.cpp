/*
 * Loads and saves one encrypted JSON file, with obstacle_ carrying what Load found over to Save. A
 * damaged file is moved aside before anything is written in its place, while one that could not be
 * read blocks saving for as long as it exists.
 */
#include "data/save/save_file.h"

#include "engine/core/log.h"
#include "engine/host/encrypted_storage.h"
#include "engine/host/host.h"

using namespace engine;

bool SaveFile::Load(const std::function<void(const Json&)>& read) {
  obstacle_ = Obstacle::None;
  try {
    const std::optional<std::string> text = EncryptedStorage(password_).Load(name_);
    if (text) read(Json::Parse(*text));
    return text.has_value();
  } catch (const FileError& error) {
    // It may be a good file, which the next run can read.
    obstacle_ = Obstacle::UnreadFile;
    LogWarning("{} could not be read: {}", name_, error.what());
    return false;
  } catch (const std::runtime_error& error) {
    obstacle_ = Obstacle::DamagedFile;
    LogWarning("{} cannot be used: {}", name_, error.what());
  }
  // Moving the file is tried at once. If that fails, obstacle_ stays set and the next Save tries
  // again before it writes.
  try {
    ClearObstacle();
  } catch (const FileError& error) {
    LogWarning("{} could not be moved aside: {}", name_, error.what());
  }
  return false;
}

bool SaveFile::Save(const Json& content) {
  try {
    ClearObstacle();
    EncryptedStorage(password_).Save(name_, content.Dump());
    return true;
  } catch (const FileError& error) {
    LogWarning("{} was not saved: {}", name_, error.what());
    return false;
  }
}

void SaveFile::ClearObstacle() {
  Files& files = host().files();
  // Existence is checked on each attempt, so a file that has disappeared in the meantime no longer
  // blocks saving.
  if (obstacle_ != Obstacle::None && files.Exists(name_)) {
    if (obstacle_ == Obstacle::UnreadFile) throw FileError("the file there could not be read, and is kept");
    LogWarning("{} is kept as {}", name_, files.MoveAside(name_));
  }
  // From here on saves replace the file without asking whether one exists, until another Load
  // fails.
  obstacle_ = Obstacle::None;
}
