/*
 * Carries what the active sources say they are playing over to a mixer that SDL's audio thread
 * drains. Each Update compares the sources with `started_`, the record of what the mixer has been
 * told, and passes on only the differences: starts, new volumes and early stops. Feed runs on
 * SDL's thread, so `mixer_` is touched only under `mixerLock_`, while `started_` needs no lock
 * because Feed leaves it alone.
 */
#include "engine/audio/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_source.h"
#include "engine/core/active_list.h"
#include "engine/core/frame_time.h"

namespace engine {
namespace {

constexpr int kDeviceFrames = 1024;  // 23 ms

}  // namespace

AudioOutput::AudioOutput() {
  const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // No changes are allowed, so SDL converts for a device that wants another format.
  open_ = hasDriver && Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, 2, kDeviceFrames, nullptr, 0) == 0;
  if (open_) {
    Mix_HookMusic(&Feed, this);
    return;
  }
  LogWarning("no sound device, so the game is silent: {}", SDL_GetError());
  if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioOutput::~AudioOutput() {
  if (!open_) return;
  // Unhooked before anything closes, so that SDL's thread cannot call Feed on an object that is
  // going away.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Feed(void* self, std::uint8_t* bytes, int count) {
  auto& output = *static_cast<AudioOutput*>(self);
  const std::lock_guard lock(output.mixerLock_);
  output.mixer_.Fill({reinterpret_cast<float*>(bytes), static_cast<std::size_t>(count) / sizeof(float)});
}

void AudioOutput::Update() {
  if (!open_) return;
  const double now = frameTime().unscaledElapsed;
  // Follow sets the mark again for a source that still plays the same id; an entry left unmarked
  // was stopped, replaced by a newer Play or has run out.
  for (Started& started : started_) started.stillPlaying = false;
  Active<AudioSource>().ForEach([&](const AudioSource& source) { Follow(source, now); });
  for (const Started& started : started_) {
    // One whose time is simply up is left to finish, since the device runs a little behind the frames.
    if (started.stillPlaying || now >= started.end) continue;
    const std::lock_guard lock(mixerLock_);
    mixer_.Stop(started.id);
  }
  std::erase_if(started_, [](const Started& started) { return !started.stillPlaying; });
}

void AudioOutput::Follow(const AudioSource& source, double now) {
  const AudioSource::Playing& playing = source.playing();
  if (!source.isPlaying() || now < playing.start) return;
  // The comparison also turns a NaN into 0, which std::clamp would let through.
  const float volume = source.volume > 0 ? std::min(source.volume, 1.0f) : 0;
  const auto started = std::ranges::find(started_, playing.id, &Started::id);
  if (started == started_.end()) {
    started_.push_back({playing.id, playing.end, volume, true});
    const std::lock_guard lock(mixerLock_);
    mixer_.Start(playing.id, playing.sound, volume, std::isinf(playing.end));
    return;
  }
  started->stillPlaying = true;
  if (std::exchange(started->volume, volume) == volume) return;
  const std::lock_guard lock(mixerLock_);
  mixer_.SetVolume(playing.id, volume);
}

void AudioOutput::SetPaused(bool paused) {
  const std::lock_guard lock(mixerLock_);
  mixer_.SetPaused(paused);
}

}  // namespace engine
