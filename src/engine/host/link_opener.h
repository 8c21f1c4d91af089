// Opens links in the desktop's own program for them. The program is started without a shell and gets the link
// as its one argument, so that nothing in a link is ever read as a command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every byte but the letters, digits and "-._~" as %XX, so that any text can stand inside a link.
std::string PercentEncode(std::string_view text);

class LinkOpener {
 public:
  explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;
  // Whatever still runs is left to run.
  ~LinkOpener() = default;

  // Starts the program, found on the PATH, with the link as its argument; false if it could not be started.
  bool Open(const std::string& url);
  // Collects the programs that have ended; with `wait`, waits until all have.
  void Reap(bool wait = false);

 private:
  std::string program_;
  std::vector<int> running_;
};

}  // namespace engine
