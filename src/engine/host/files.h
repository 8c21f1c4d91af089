// The player's data folder: a flat set of named files.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// The system refused or failed a file operation.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every operation throws FileError when it fails. The virtual ones are single steps, so that a test can
// fail each in turn.
class Files {
 public:
  // More than any file of the game holds. Of a longer one, Read gives only this much.
  static constexpr std::size_t kLongestFile = 16 << 20;

  virtual ~Files() = default;

  // Afterwards, even after a power cut or a failure, the file is wholly the old one or wholly the new one.
  void Replace(const std::string& name, std::string_view bytes);
  // Keeps a file that cannot be used under a name that no earlier one has, and gives that name.
  std::string MoveAside(const std::string& name);

  virtual bool Exists(const std::string& name) = 0;
  // None when there is no such file.
  virtual std::optional<std::string> Read(const std::string& name) = 0;
  virtual void WriteAndSync(const std::string& name, std::string_view bytes) = 0;
  // Without a sync: for logs.
  virtual void Append(const std::string& name, std::string_view bytes) = 0;
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  virtual void SyncFolder() = 0;
  // For messages only.
  virtual std::string folder() const = 0;
};

class DiskFiles : public Files {
 public:
  // The folder is made when it is first written to.
  explicit DiskFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  bool Exists(const std::string& name) override;
  std::optional<std::string> Read(const std::string& name) override;
  void WriteAndSync(const std::string& name, std::string_view bytes) override;
  void Append(const std::string& name, std::string_view bytes) override;
  void Rename(const std::string& from, const std::string& to) override;
  void SyncFolder() override;
  std::string folder() const override { return folder_.string(); }

 private:
  std::filesystem::path PathOf(const std::string& name) const;
  std::filesystem::path WritablePathOf(const std::string& name) const;

  std::filesystem::path folder_;
};

}  // namespace engine
