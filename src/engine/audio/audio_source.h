// The component that plays a sound. Its state follows the frame clock, never the device, so a run behaves the
// same with and without one.
#pragma once

#include "engine/audio/sound.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  // One call of Play. Times are on the unscaled frame clock.
  struct Playing {
    std::uint64_t id = 0;
    Asset<Sound> sound;
    double start = 0;
    double end = 0;  // infinite for a loop
  };

  static void Describe(Type<AudioSource>& type);
  void OnEnable() override;
  void OnDisable() override;

  // From the beginning, in place of whatever it was playing. Without a sound, or while disabled, it is
  // silent.
  void Play() { PlayDelayed(0); }
  void PlayDelayed(float seconds);
  void Stop() { playing_ = {}; }
  // Also while it waits out a delay.
  bool isPlaying() const;
  const Playing& playing() const { return playing_; }

  // A new `sound` or `loop` counts from the next Play, a new `volume` at once.
  Asset<Sound> sound;
  float volume = 1;  // 0 to 1
  bool loop = false;
  bool playOnEnable = false;

 private:
  Playing playing_;
};

void RegisterAudio();

}  // namespace engine
