// Named texts in the data folder that cannot be read or changed unnoticed without the password.
#pragma once

#include "engine/host/files.h"

namespace engine {

// The file was read, but it is not what this password stored under this name.
class DamagedEntry : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An entry is the file of the same name in host().files(), where it can be tested for and moved aside.
class EncryptedStorage {
 public:
  // The key of each password is derived once per run, so these are cheap to make.
  explicit EncryptedStorage(std::string_view password);

  // None when there is no such entry. Throws FileError or DamagedEntry.
  std::optional<std::string> Load(const std::string& name) const;
  // Throws FileError; the entry is then wholly old or wholly new.
  void Save(const std::string& name, std::string_view text) const;
  // The bytes that Save writes.
  std::string Encrypt(const std::string& name, std::string_view text) const;

 private:
  std::string key_;
};

}  // namespace engine
