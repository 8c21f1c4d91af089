/*
 * Keeps, for each source, a record of one playing as a span on the unscaled clock. Play and Stop
 * only rewrite that record; AudioOutput reads it each frame and makes the mixer follow.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/active_list.h"
#include "engine/core/frame_time.h"

namespace engine {
namespace {

struct PlayCounter {
  std::uint64_t count = 0;
};

}  // namespace

void AudioSource::Describe(Type<AudioSource>& type) {
  type.Field("sound", &AudioSource::sound)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
  Active<AudioSource>().Add(this);
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  Active<AudioSource>().Remove(this);
  Stop();
}

void AudioSource::PlayDelayed(float seconds) {
  // Not running(): a source may be played from an OnCreate, just before it is enabled.
  if (!sound || !enabled() || !object().activeInHierarchy()) return Stop();
  const double start = frameTime().unscaledElapsed + std::max(0.0f, seconds);
  // A fresh id each time lets AudioOutput tell a replay of the same sound from the one before.
  // Counting starts at 1, so 0 stays the id of a source that plays nothing.
  playing_ = {++RunState<PlayCounter>().count, sound, start, start + (loop ? kInfinity : sound->length)};
}

bool AudioSource::isPlaying() const { return frameTime().unscaledElapsed < playing_.end; }

void RegisterAudio() {
  resources().RegisterKind<Instrument>();
  resources().RegisterKind<Sound>();
  RegisterComponents<AudioSource>();
}

}  // namespace engine
