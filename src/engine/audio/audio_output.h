// Makes the audio sources heard on the sound device. It only reads them.
#pragma once

#include <mutex>

#include "engine/audio/mixer.h"

namespace engine {

class AudioSource;

// Only one exists at a time. Without a device it warns once and stays silent.
class AudioOutput {
 public:
  AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput();

  // Once after every frame.
  void Update();
  // Holds every sound where it is.
  void SetPaused(bool paused);

 private:
  // What the mixer has been told, so that a frame without news need not wait for the device's thread.
  struct Started {
    std::uint64_t id;
    double end;
    float volume;
    bool stillPlaying;
  };

  static void Feed(void* self, std::uint8_t* bytes, int count);
  void Follow(const AudioSource& source, double now);

  bool open_ = false;
  std::vector<Started> started_;
  std::mutex mixerLock_;
  Mixer mixer_;
};

}  // namespace engine
