/*
 * Carries out operations on named files with POSIX calls and turns system failures into FileError.
 * Replace and MoveAside are sequences of the virtual single steps, which DiskFiles performs inside
 * one folder. Names pass through PathOf, which keeps the folder flat, and an OpenFile holds its
 * descriptor for one operation.
 */
#include "engine/host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/format.h"

namespace engine {
namespace {

// Reports errno, so call it directly after the system call that failed.
[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& file) {
  throw FileError(Format("cannot {} {}: {}", action, file.string(), std::strerror(errno)));
}

class OpenFile {
 public:
  OpenFile(std::filesystem::path file, int flags)
      : file_(std::move(file)), descriptor_(open(file_.c_str(), flags | O_CLOEXEC, 0600)) {
    if (descriptor_ < 0) Fail("open", file_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }

  std::string ReadAll() {
    std::string bytes;
    std::array<char, 1 << 14> block;
    while (bytes.size() < Files::kLongestFile) {
      const ssize_t count = read(descriptor_, block.data(), block.size());
      if (count == 0) break;
      // A read that a signal interrupted is simply tried again; a count of zero is the end of the
      // file.
      if (count < 0 && errno != EINTR) Fail("read", file_);
      if (count > 0) bytes.append(block.data(), count);
    }
    return bytes;
  }
  void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
      if (count < 0 && errno != EINTR) Fail("write", file_);
      // A write may take only part of the bytes, so the rest goes round again.
      if (count > 0) bytes.remove_prefix(count);
    }
  }
  void Sync() {
    if (fsync(descriptor_) != 0) Fail("sync", file_);
  }
  // Some file systems report a failed write only here.
  void Close() {
    // The descriptor is given up before the result is known, so the destructor does not close it a
    // second time when this throws.
    if (close(std::exchange(descriptor_, -1)) != 0) Fail("close", file_);
  }

 private:
  // Declared before the descriptor, because opening uses this path.
  std::filesystem::path file_;
  int descriptor_;
};

}  // namespace

void Files::Replace(const std::string& name, std::string_view bytes) {
  const std::string temporary = name + ".new";
  // The order matters: the bytes must be on the disk before the rename puts them under the real
  // name, and the folder's sync then makes the rename itself last. A failure before the rename
  // leaves the old file untouched.
  WriteAndSync(temporary, bytes);
  Rename(temporary, name);
  SyncFolder();
}

std::string Files::MoveAside(const std::string& name) {
  for (int number = 1;; ++number) {
    std::string aside = Format("{}.unreadable-{}", name, number);
    // Renaming would overwrite an existing file, so taken numbers are skipped: with
    // "a.unreadable-1" present, "a" becomes "a.unreadable-2".
    if (Exists(aside)) continue;
    Rename(name, aside);
    SyncFolder();
    return aside;
  }
}

std::filesystem::path DiskFiles::PathOf(const std::string& name) const {
  // Refusing slashes and a leading dot rules out "..", so no name leads out of the folder.
  if (name.empty() || name.starts_with('.') || name.find('/') != std::string::npos) {
    throw std::invalid_argument(Format("`{}` is no plain file name", name));
  }
  return folder_ / name;
}

std::filesystem::path DiskFiles::WritablePathOf(const std::string& name) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) throw FileError(Format("cannot make {}: {}", folder_.string(), error.message()));
  return PathOf(name);
}

bool DiskFiles::Exists(const std::string& name) {
  const std::filesystem::path file = PathOf(name);
  struct stat status {};
  // lstat does not follow links, so even a dangling link counts as present.
  if (lstat(file.c_str(), &status) == 0) return true;
  // Only ENOENT means absent, which covers a folder not made yet. Any other error throws, lest an
  // unreachable file pass for a missing one.
  if (errno != ENOENT) Fail("look for", file);
  return false;
}

std::optional<std::string> DiskFiles::Read(const std::string& name) {
  // The qualified name bypasses virtual dispatch, so a subclass's Exists is not run as part of
  // Read.
  if (!DiskFiles::Exists(name)) return std::nullopt;
  return OpenFile(PathOf(name), O_RDONLY).ReadAll();
}

void DiskFiles::WriteAndSync(const std::string& name, std::string_view bytes) {
  OpenFile file(WritablePathOf(name), O_WRONLY | O_CREAT | O_TRUNC);
  file.WriteAll(bytes);
  file.Sync();
  file.Close();
}

void DiskFiles::Append(const std::string& name, std::string_view bytes) {
  OpenFile file(WritablePathOf(name), O_WRONLY | O_CREAT | O_APPEND);
  file.WriteAll(bytes);
  file.Close();
}

void DiskFiles::Rename(const std::string& from, const std::string& to) {
  const std::filesystem::path source = PathOf(from);
  if (std::rename(source.c_str(), PathOf(to).c_str()) != 0) Fail("rename", source);
}

void DiskFiles::SyncFolder() { OpenFile(folder_, O_RDONLY | O_DIRECTORY).Sync(); }

}  // namespace engine
