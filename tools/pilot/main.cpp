// pilot: runs the game without a window, one command a line in and one line of JSON out. See docs/tools.md.

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game.h"
#include "common/pilot.h"
#include "engine/core/log.h"
#include "services/texts/languages.h"

using namespace engine;

namespace {

constexpr std::string_view kUsage =
    "pilot --home DIR [--size 540x960] [--seed N] [--now 2026-03-02T10:00:00Z] [--language EN] "
    "[--videos on|off] [--profile FILE]";

template <class Number>
bool ParseWhole(std::string_view text, Number& number) {
  // from_chars stops at the first character it cannot use, so "12px" yields 12 with `stop` on the
  // "p". Comparing with `end` turns that down, and empty text fails through `error`.
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end;
}

bool ParseSide(std::string_view text, int& pixels) {
  return ParseWhole(text, pixels) && pixels >= 64 && pixels <= 4096;
}

bool ParseOption(std::string_view name, std::string_view value, Pilot::Options& options) {
  if (name == "--home") {
    options.home = value;
    return true;
  }
  if (name == "--profile") {
    options.profile = ReadJsonFile(value);
    return true;
  }
  if (name == "--size") {
    // "540x960" splits at index 3 into 540 and 960. A second "x" stays in the height and fails
    // there.
    const std::size_t x = value.find('x');
    return x != std::string_view::npos && ParseSide(value.substr(0, x), options.width) &&
           ParseSide(value.substr(x + 1), options.height);
  }
  if (name == "--now") {
    const std::optional<Ticks> now = ParseIsoTime(value);
    options.now = now.value_or(0);
    return now.has_value();
  }
  if (name == "--language") {
    options.language = Languages::FromPostFix(value);
    return options.language.has_value();
  }
  if (name == "--videos") {
    options.videos = value == "on";
    return value == "on" || value == "off";
  }
  // Unknown names end here too and come back false, like a bad value.
  return name == "--seed" && ParseWhole(value, options.seed);
}

// Takes arguments in pairs, so a repeated option overwrites the earlier one. A last name without a
// value gets an empty one; for --home the check after the loop catches that.
Pilot::Options ParseOptions(std::span<char*> arguments) {
  Pilot::Options options;
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const std::string_view name = arguments[i];
    const std::string_view value = i + 1 < arguments.size() ? arguments[i + 1] : "";
    if (!ParseOption(name, value, options)) {
      throw std::runtime_error(Format("cannot use `{} {}`\nusage: {}", name, value, kUsage));
    }
  }
  if (options.home.empty()) throw std::runtime_error(Format("--home is missing\nusage: {}", kUsage));
  return options;
}

// False when a command failed.
bool Fly(const Pilot::Options& options) {
  Pilot pilot(options);
  LoadBootScene();
  pilot.Frames();
  bool allWell = true;
  // hasQuit comes first, so that no further line is read, or waited for, after a quit.
  for (std::string line; !pilot.hasQuit() && std::getline(std::cin, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const Json answer = pilot.Execute(line);
    // A failed command does not end the run, but one failure keeps the result false.
    allWell = allWell && answer.at("ok").boolean();
    // endl flushes, so a program on the other end of a pipe gets its answer before sending the
    // next command.
    std::cout << answer.Dump() << std::endl;
  }
  // Covers input that ends without a quit; this answer is neither printed nor counted.
  pilot.Execute("quit");
  return allWell;
}

}  // namespace

// Exits with 0 when all went well, 1 when a command failed or an error was logged, and 2 on an
// exception. Fly has destroyed its Pilot before the errors are counted, so those logged on the way
// down count as well.
int main(int count, char** arguments) try {
  const bool allWell = Fly(ParseOptions(std::span(arguments, count).subspan(1)));
  return allWell && LoggedErrorCount() == 0 ? 0 : 1;
} catch (const std::exception& failure) {
  std::cerr << "pilot: " << failure.what() << '\n';
  return 2;
}
