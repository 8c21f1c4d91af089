// Real files whose operations can be made to fail.
#pragma once

#include "engine/host/files.h"

class FailingFiles : public engine::DiskFiles {
 public:
  using DiskFiles::DiskFiles;

  // The nth operation from now fails, counted from 1; a write gets half way first.
  void FailOperation(int n) {
    countdown_ = n;
    failed_ = false;
  }
  // Whether that operation has come.
  bool failed() const { return failed_; }

  bool failEverything = false;

  bool Exists(const std::string& name) override {
    Step();
    return DiskFiles::Exists(name);
  }
  std::optional<std::string> Read(const std::string& name) override {
    Step();
    return DiskFiles::Read(name);
  }
  void WriteAndSync(const std::string& name, std::string_view bytes) override {
    if (countdown_ == 1) DiskFiles::WriteAndSync(name, bytes.substr(0, bytes.size() / 2));
    Step();
    DiskFiles::WriteAndSync(name, bytes);
  }
  void Rename(const std::string& from, const std::string& to) override {
    Step();
    DiskFiles::Rename(from, to);
  }
  void SyncFolder() override {
    Step();
    DiskFiles::SyncFolder();
  }

 private:
  void Step() {
    const bool due = countdown_ > 0 && --countdown_ == 0;
    failed_ = failed_ || due;
    if (due || failEverything) throw engine::FileError("the disk failed");
  }

  int countdown_ = 0;
  bool failed_ = false;
};
