// What the fuzzers of the file readers share: a data folder in memory, and a run of the engine per input.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/host/encrypted_storage.h"
#include "engine/host/files.h"
#include "engine/host/scripted_host.h"

// Files that never touch the disk, so that an input costs no sync.
class MemoryFiles : public engine::Files {
 public:
  bool Exists(const std::string& name) override { return files_.contains(name); }
  std::optional<std::string> Read(const std::string& name) override;
  void WriteAndSync(const std::string& name, std::string_view bytes) override { files_[name] = bytes; }
  void Append(const std::string& name, std::string_view bytes) override { files_[name] += bytes; }
  void Rename(const std::string& from, const std::string& to) override;
  void SyncFolder() override {}
  std::string folder() const override { return "memory"; }

 private:
  std::map<std::string, std::string> files_;
};

// A fresh engine on a scripted host whose folder is in memory; ending it ends the run, so that nothing of one
// input reaches the next. Warnings are dropped; an error is a defect, and aborts with its message.
class FuzzRun {
 public:
  explicit FuzzRun(bool errorsAbort = true);
  ~FuzzRun();

  engine::ScriptedHost& host() { return host_; }
  engine::Files& files() { return host_.files(); }

 private:
  engine::ScriptedHost host_;
  std::optional<engine::Engine> engine_;
};

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The bytes of a sealed file: an input that begins as a stored file does is taken as one; any other is the
// text inside, sealed first, since almost no change to sealed bytes passes the seal.
inline std::string SealedFileBytes(std::string_view input, const std::string& file,
                                   std::string_view password) {
  if (input.starts_with("sealed-")) return std::string(input);
  return engine::EncryptedStorage(password).Encrypt(file, input);
}

// Aborts, so that the fuzzer keeps the input, when a reader has done what it must never do.
[[noreturn]] void Defect(std::string_view what);
