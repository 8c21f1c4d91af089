// kills: kills a playing game with SIGKILL at random moments and checks, after each kill, that its saved game
// and ladder load and are the last version written or the one before it. See docs/tools.md.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

#include "common/pilot.h"
#include "common/temporary_folder.h"
#include "common/tutorial_play.h"
#include "data/save/json_converter.h"
#include "data/save/save_data_manager.h"
#include "engine/core/log.h"
#include "engine/host/encrypted_storage.h"
#include "engine/host/host.h"
#include "meta/ranking/sim_ladder.h"
#include "services/clock/game_clock.h"

using namespace engine;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::string_view kUsage =
    "kills [--kills N] [--seed N] [--home DIR] [--longest SECONDS] [--verbose]";

struct Options {
  int kills = 200;
  std::uint64_t seed = 1;
  fs::path home;       // a temporary folder when empty
  double longest = 5;  // seconds of life before a kill, at most
  bool verbose = false;
};

const std::string kSave(SaveDataManager::kFileName);
const std::string kLadder(SimLadder::kFileName);

std::uint64_t Hash(std::string_view bytes) { return std::hash<std::string_view>()(bytes); }

// The playing side. Every line it sends is written whole before the step it tells of, so that the checking
// side knows what may be on the disk whenever the kill falls.
class Teller {
 public:
  explicit Teller(int pipe) : pipe_(pipe) {}
  void Tell(const std::string& line) const {
    const std::string whole = line + '\n';
    for (std::string_view rest = whole; !rest.empty();) {
      const ssize_t count = write(pipe_, rest.data(), rest.size());
      if (count < 0 && errno != EINTR) _exit(3);
      if (count > 0) rest.remove_prefix(count);
    }
  }

 private:
  int pipe_;
};

// The real files, telling of each replacement as it begins and once the new version is in place.
class TellingFiles : public DiskFiles {
 public:
  TellingFiles(fs::path folder, const Teller& teller) : DiskFiles(std::move(folder)), teller_(teller) {}

  void WriteAndSync(const std::string& name, std::string_view bytes) override {
    if (name.ends_with(".new"))
      teller_.Tell(Format("write {} {} {}", name.substr(0, name.size() - 4), Hash(bytes), host().UtcNow()));
    DiskFiles::WriteAndSync(name, bytes);
  }
  void Rename(const std::string& from, const std::string& to) override {
    DiskFiles::Rename(from, to);
    if (from == to + ".new") teller_.Tell("placed " + to);
  }

 private:
  const Teller& teller_;
};

// After the tutorial the ladder is opened and closed as the clock runs on, which writes it and the game. A
// season that has ended shows its reward first, which is claimed.
void VisitLadder(Pilot::Options run, const Teller& teller) {
  Pilot pilot(run);
  pilot.Boot();
  for (;;) {
    if (const Json answer = pilot.Execute("tap RankingButton"); answer.at("ok") != Json(true))
      teller.Tell("note the ladder does not open: " + answer.Dump());
    for (const char* line : {"wait 1.5", "tap Claim", "wait 1.5", "tap CloseButton", "wait 0.5", "skip 900"})
      pilot.Execute(line);
  }
}

[[noreturn]] void Play(const Options& options, int life, Ticks now, bool tutorialOver, int pipe) {
  const Teller teller(pipe);
  SetLogSink([&teller](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) teller.Tell(Format("error {}", message));
  });
  try {
    TutorialPlayOptions play;
    play.run.home = options.home;
    play.run.now = now;
    play.run.seed = options.seed * 1000 + life;
    play.run.files = [&teller](const fs::path& home) { return std::make_unique<TellingFiles>(home, teller); };
    play.seed = play.run.seed;
    play.wrongTouches = true;
    if (!tutorialOver) {
      const TutorialPlayResult result = PlayTutorial(play);
      if (!result.stuck.empty()) teller.Tell("note the tutorial stopped short: " + result.stuck);
      teller.Tell("over");
      play.run.now = QN_TimeUtils::GetTimeNow();
    }
    VisitLadder(play.run, teller);
  } catch (const std::exception& failure) {
    teller.Tell(Format("error {}", failure.what()));
  }
  _exit(1);
}

// What the checking side knows of one file.
struct Versions {
  std::optional<std::uint64_t> placed;   // what was on the disk when its last write ended
  std::optional<std::uint64_t> writing;  // a write that had begun and not been seen to end
};

struct Tally {
  int kills = 0;
  int midWrite = 0;                   // kills that fell while a write had begun and not been seen to end
  std::map<std::string, int> loaded;  // "savedGames: the last written" and so on
  std::vector<std::string> faults;
};

class Killer {
 public:
  explicit Killer(Options options) : options_(std::move(options)), random_(options_.seed) {}

  int Run() {
    std::optional<TemporaryFolder> temporary;
    if (options_.home.empty()) options_.home = temporary.emplace().path();
    fs::create_directories(options_.home);
    for (const std::string& name : {kSave, kLadder}) versions_[name].placed = OnDisk(name);
    for (int life = 1; life <= options_.kills; ++life) Life(life);
    Report();
    return tally_.faults.empty() ? 0 : 1;
  }

 private:
  void Life(int life) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    std::cout.flush();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
      close(ends[0]);
      Play(options_, life, now_, tutorialOver_, ends[1]);
    }
    close(ends[1]);

    // Half the kills fall at any moment, half soon after one of the first writes has begun.
    const bool atWrite = life % 2 == 0;
    const double wait = std::uniform_real_distribution<double>(0.05, options_.longest)(random_);
    const auto born = Clock::now();
    auto deadline = born + std::chrono::duration<double>(atWrite ? options_.longest * 3 : wait);
    const double afterWrite = std::uniform_real_distribution<double>(0, 0.02)(random_);
    const int writesToPass = std::uniform_int_distribution<int>(0, 5)(random_);
    writesSeen_ = 0;
    bool ended = false, armed = false;
    std::string pending;
    while (!ended && Clock::now() < deadline) {
      const int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
      pollfd watch{ends[0], POLLIN, 0};
      if (poll(&watch, 1, std::max(left, 0)) <= 0) continue;
      ended = !Take(ends[0], pending);
      if (atWrite && !armed && writesSeen_ > writesToPass) {
        armed = true;
        deadline = Clock::now() + std::chrono::duration<double>(afterWrite);
      }
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (Take(ends[0], pending)) {
    }
    close(ends[0]);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!killed) Fault(life, Format("the game ended by itself, with status {}", status));
    ++tally_.kills;
    const double lived = std::chrono::duration<double>(Clock::now() - born).count();
    Check(life, lived);
  }

  bool Writing() const {
    return std::ranges::any_of(versions_, [](const auto& entry) { return entry.second.writing.has_value(); });
  }

  // Reads what the game has told, line by line. False at the end of the pipe.
  bool Take(int pipe, std::string& pending) {
    char block[4096];
    const ssize_t count = read(pipe, block, sizeof block);
    if (count <= 0) return count < 0 && errno == EINTR;
    pending.append(block, count);
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      Heard(pending.substr(0, end));
      pending.erase(0, end + 1);
    }
    return true;
  }

  void Heard(const std::string& line) {
    std::istringstream words(line);
    std::string word, name;
    words >> word;
    if (word == "write") {
      std::uint64_t hash = 0;
      Ticks now = 0;
      words >> name >> hash >> now;
      now_ = std::max(now_, now);
      if (!versions_.contains(name)) return;
      versions_[name].writing = hash;
      ++writesSeen_;
    } else if (word == "placed") {
      words >> name;
      if (!versions_.contains(name)) return;
      Versions& file = versions_[name];
      file.placed = file.writing;
      file.writing.reset();
    } else if (word == "over") {
      tutorialOver_ = true;
    } else if (word == "error") {
      faults_.push_back(line.substr(6));
    } else if (options_.verbose) {
      std::cerr << line << '\n';
    }
  }

  std::optional<std::uint64_t> OnDisk(const std::string& name) const {
    std::ifstream in(options_.home / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Hash(bytes.view());
  }

  // Whether the file opens and reads as the game reads it. False, with the reason, when it does not.
  std::string Opens(const std::string& name) const {
    ScriptedHost checking(std::make_unique<DiskFiles>(options_.home));
    SetHost(checking);
    try {
      if (name == kSave) {
        return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword)
                   ? ""
                   : "it does not load";
      }
      const std::optional<std::string> text = EncryptedStorage(ProductSettings::kRankingPassword).Load(name);
      SimLadder::Ladder ladder;
      MyJsonConverter::JsonToList(ladder, Json::Parse(*text));
      return std::ranges::count_if(ladder, SimLadder::IsPlayer) == 1 ? ""
                                                                     : "it holds no ladder with the player";
    } catch (const std::exception& failure) {
      return failure.what();
    }
  }

  void Check(int life, double lived) {
    std::string seen;
    if (Writing()) ++tally_.midWrite;
    for (auto& [name, file] : versions_) {
      if (file.writing) ++tally_.loaded[name + ": killed while it was being written"];
      const std::optional<std::uint64_t> disk = OnDisk(name);
      std::string what;
      if (!disk && !file.placed) {
        what = "none yet";
      } else if (disk && file.writing && disk == file.writing) {
        what = "the last written";
      } else if (disk && disk == file.placed) {
        what = file.writing ? "the one before the last" : "the last written";
      } else {
        Fault(life, Format("{} is neither the last version written nor the one before it", name));
        what = "something else";
      }
      if (disk) {
        if (const std::string why = Opens(name); !why.empty()) Fault(life, Format("{}: {}", name, why));
      }
      ++tally_.loaded[name + ": " + what];
      seen += Format(" {} {};", name, what);
      file = Versions{.placed = disk};
    }
    for (const auto& entry : fs::directory_iterator(options_.home)) {
      if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
        Fault(life, "a file was moved aside as unreadable: " + entry.path().filename().string());
    }
    for (const std::string& error : std::exchange(faults_, {}))
      Fault(life, "the game logged an error: " + error);
    if (options_.verbose) std::cerr << Format("kill {} after {:.2f} s:{}\n", life, lived, seen);
  }

  void Fault(int life, const std::string& what) {
    tally_.faults.push_back(Format("kill {}: {}", life, what));
  }

  void Report() {
    std::cout << Format("{} kills, {} of them while a write had begun\n", tally_.kills, tally_.midWrite);
    for (const auto& [what, count] : tally_.loaded) std::cout << Format("  {:>4}  {}\n", count, what);
    for (const std::string& fault : tally_.faults) std::cout << "FAULT " << fault << '\n';
  }

  Options options_;
  std::mt19937_64 random_;
  Ticks now_ = ScriptedHost::DefaultStart();
  bool tutorialOver_ = false;  // then a life goes straight to the ladder
  int writesSeen_ = 0;         // in this life
  std::map<std::string, Versions> versions_;
  std::vector<std::string> faults_;
  Tally tally_;
};

template <class Number>
bool ParseNumber(std::string_view text, Number& number) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    bool ok = true;
    if (word == "--verbose") {
      options.verbose = true;
    } else if (word == "--kills" && hasValue) {
      ok = ParseNumber(arguments[++i], options.kills) && options.kills > 0;
    } else if (word == "--seed" && hasValue) {
      ok = ParseNumber(arguments[++i], options.seed);
    } else if (word == "--longest" && hasValue) {
      ok = ParseNumber(arguments[++i], options.longest) && options.longest > 0.1;
    } else if (word == "--home" && hasValue) {
      options.home = arguments[++i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "usage: " << kUsage << '\n';
      return 2;
    }
  }
  try {
    return Killer(options).Run();
  } catch (const std::exception& failure) {
    std::cerr << "kills: " << failure.what() << '\n';
    return 1;
  }
}
