/*
 * Each opened link becomes a child process whose id is kept in running_ until Reap collects its
 * exit status; an ended child stays a zombie until then. PercentEncode stands apart and keeps no
 * state.
 */
#include "engine/host/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/format.h"
#include "engine/core/log.h"

extern char** environ;

namespace engine {

std::string PercentEncode(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed, and a negative one would give a wrong index into kDigits; as
    // unsigned, the byte 0xC3 gives "%C3".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                            byte == '~';
    if (unreserved) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kDigits[byte >> 4];
      encoded += kDigits[byte & 0xf];
    }
  }
  return encoded;
}

bool LinkOpener::Open(const std::string& url) {
  std::string program = program_;
  std::string link = url;
  char* arguments[] = {program.data(), link.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself instead of setting errno.
  if (const int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ)) {
    LogWarning("cannot start {}: {}", program_, std::strerror(failure));
    return false;
  }
  running_.push_back(child);
  return true;
}

void LinkOpener::Reap(bool wait) {
  std::erase_if(running_, [wait](int child) {
    int status = 0;
    pid_t ended = 0;
    do {
      // With WNOHANG the result is 0 while the child still runs, which keeps it in the list.
      ended = waitpid(child, &status, wait ? 0 : WNOHANG);
    } while (ended < 0 && errno == EINTR);
    // Ended, or not ours to wait for any more.
    return ended != 0;
  });
}

}  // namespace engine
