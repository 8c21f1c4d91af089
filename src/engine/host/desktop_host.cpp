/*
 * Answers the engine's requests to the platform with SDL, OpenGL, system files and the player's
 * data folder. The device facts and the rumble device are looked up at first use and then kept.
 * Work that gathers during a frame, such as saving changed preferences, is done in EndFrame.
 */
#include "engine/host/desktop_host.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <ctime>
#include <fstream>

#include "engine/host/http.h"

namespace engine {
namespace {

std::filesystem::path DataFolder(const std::string& folderName) {
  const char* data = std::getenv("XDG_DATA_HOME");
  // Only an absolute path counts; a relative or empty value falls through to HOME.
  if (data && data[0] == '/') return std::filesystem::path(data) / folderName;
  const char* home = std::getenv("HOME");
  if (!home || home[0] == '\0')
    throw std::runtime_error("HOME is not set, so there is no place for saved games");
  return std::filesystem::path(home) / ".local/share" / folderName;
}

// The rest of the first line that begins with `key`, without the punctuation round it.
std::string SystemFact(const char* file, std::string_view key) {
  constexpr const char* kPunctuation = " \t:=\"";
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // The search starts behind the key: in `PRETTY_NAME="My Linux"` the key takes 11 characters,
    // the value starts at 13 and the closing quote is cut off. An empty key matches every line, so
    // the first line with any content is taken. A file that cannot be opened yields no lines and
    // ends as "unknown".
    const std::size_t start = line.find_first_not_of(kPunctuation, key.size());
    if (!line.starts_with(key) || start == std::string::npos) continue;
    return line.substr(start, line.find_last_not_of(kPunctuation) + 1 - start);
  }
  return "unknown";
}

// SDL returns the whole list as one allocation, best choice first, so a single SDL_free releases
// it all. A list without entries starts with a null language.
std::string SystemLanguage() {
  const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locale(SDL_GetPreferredLocales(), &SDL_free);
  if (!locale || !locale->language) return "en";
  return locale->country ? Format("{}-{}", locale->language, locale->country) : locale->language;
}

std::string GraphicsDevice() {
  // OpenGL can be asked only while a context is current. The answer is kept by device(), so a
  // first call before there is a context leaves "unknown" for the run.
  const GLubyte* name = SDL_GL_GetCurrentContext() ? glGetString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "unknown";
}

}  // namespace

// The first device that can rumble, if there is one: a haptic device, or else a game controller, many of
// which rumble without offering the haptic interface.
class DesktopHost::Rumble {
 public:
  // Each subsystem's result is kept, because the destructor may quit only those that started.
  Rumble()
      : hapticStarted_(SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0),
        controllersStarted_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    for (int i = 0; hapticStarted_ && !device_ && i < SDL_NumHaptics(); ++i) {
      device_ = SDL_HapticOpen(i);
      // Resetting the pointer lets the loop go on to the next device; one that stays open ends it.
      if (device_ && SDL_HapticRumbleInit(device_) != 0) SDL_HapticClose(std::exchange(device_, nullptr));
    }
    // Runs only when no haptic device was found, so at most one of the two pointers is set. With
    // neither, Play does nothing.
    for (int i = 0; controllersStarted_ && !device_ && !controller_ && i < SDL_NumJoysticks(); ++i) {
      if (!SDL_IsGameController(i)) continue;
      controller_ = SDL_GameControllerOpen(i);
      if (controller_ && !SDL_GameControllerHasRumble(controller_))
        SDL_GameControllerClose(std::exchange(controller_, nullptr));
    }
  }
  // Devices are closed before the subsystems that they belong to are shut down.
  ~Rumble() {
    if (device_) SDL_HapticClose(device_);
    if (controller_) SDL_GameControllerClose(controller_);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (hapticStarted_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  void Play(float strength, int milliseconds) {
    if (device_) SDL_HapticRumblePlay(device_, strength, milliseconds);
    if (controller_) {
      // Strength must lie within 0 to 1 to fit 16 bits: 1 gives 65535 and 0.5 gives 32767.
      const auto motor = static_cast<Uint16>(strength * 0xffff);
      SDL_GameControllerRumble(controller_, motor, motor, milliseconds);
    }
  }

 private:
  bool hapticStarted_;
  bool controllersStarted_;
  SDL_Haptic* device_ = nullptr;
  SDL_GameController* controller_ = nullptr;
};

DesktopHost::DesktopHost(const std::string& folderName) : files_(DataFolder(folderName)) {
  DefineSupervisorClass(runtime(), watchdog_);
}

// Defaulted here because deleting the Rumble needs its complete type.
DesktopHost::~DesktopHost() = default;

Ticks DesktopHost::UtcNow() const {
  using Tick = std::chrono::duration<Ticks, std::ratio<1, kTicksPerSecond>>;
  // The system clock counts from the Unix epoch, while Ticks have an earlier or other origin, so
  // the epoch's own tick count is added.
  return kUnixEpoch +
         std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Ticks DesktopHost::LocalNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The offset is in seconds east of UTC and includes daylight saving time: two hours ahead adds
  // 7200 seconds' worth of ticks.
  return UtcNow() + local.tm_gmtoff * kTicksPerSecond;
}

std::optional<std::string> DesktopHost::FetchHeader(const std::string& url, const std::string& header,
                                                    std::chrono::milliseconds timeout) {
  return FetchHttpHeader(url, header, timeout);
}

const DeviceFacts& DesktopHost::device() {
  if (!device_) {
    device_ = DeviceFacts{.language = SystemLanguage(),
                          .memoryMegabytes = SDL_GetSystemRAM(),
                          .processor = SystemFact("/proc/cpuinfo", "model name"),
                          .graphics = GraphicsDevice(),
                          .system = SystemFact("/etc/os-release", "PRETTY_NAME"),
                          .model = SystemFact("/sys/class/dmi/id/product_name", "")};
  }
  return *device_;
}

void DesktopHost::OpenLink(const std::string& url) {
  // The desktop's opener would as readily start a local program.
  if (!url.starts_with("https://") && !url.starts_with("http://") && !url.starts_with("mailto:")) {
    throw std::invalid_argument("only web and mail addresses can be opened");
  }
  links_.Open(url);
}

void DesktopHost::KeepScreenAwake(bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

void DesktopHost::PlayHaptic(Haptic preset) {
  // Made at the first haptic, so a run without any never starts these SDL subsystems.
  if (!rumble_) rumble_ = std::make_unique<Rumble>();
  switch (preset) {
    case Haptic::Success: return rumble_->Play(0.5f, 120);
    case Haptic::Failure: return rumble_->Play(0.8f, 240);
    case Haptic::VeryLight: return rumble_->Play(0.15f, 20);
    case Haptic::Light: return rumble_->Play(0.3f, 40);
    case Haptic::Medium: return rumble_->Play(0.6f, 80);
    case Haptic::Heavy: return rumble_->Play(1, 160);
  }
}

void DesktopHost::SendAnalytics(const std::string& event, const AnalyticsParameters& parameters) {
  analytics_.Add(UtcNow(), event, parameters);
}

void DesktopHost::EndFrame() {
  watchdog_.Beat();
  links_.Reap();
  // Saving here turns any number of changes within a frame into one write, and a frame without
  // changes writes nothing.
  if (preferences_.changed()) preferences_.Save();
  notifications_.SaveChanges();
}

}  // namespace engine
