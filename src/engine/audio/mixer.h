// Adds up the sounds that are playing, without clicks and without clipping. It knows no device.
#pragma once

#include <span>

#include "engine/audio/room.h"
#include "engine/audio/synthesiser.h"

namespace engine {

class Mixer {
 public:
  static constexpr float kCeiling = 0.9f;  // no sample goes beyond it

  // `id` is the caller's name for this playing. An effect is left out when very many sound already.
  void Start(std::uint64_t id, Asset<Sound> sound, float volume, bool loop);
  // These three glide to the new level. An id that has ended is ignored.
  void SetVolume(std::uint64_t id, float volume);
  void Stop(std::uint64_t id);
  void SetPaused(bool paused) { paused_ = paused; }

  // The next samples, left and right in turn. Neither allocates nor frees.
  void Fill(std::span<float> samples);

 private:
  struct Channel {
    bool ended() const { return synthesiser.finished() || (stopped && gain == 0); }

    std::uint64_t id;
    Synthesiser synthesiser;
    float volume;
    float gain;  // follows the volume
    bool stopped = false;
  };

  StereoBlock MixBlock();
  void Limit(const StereoBlock& next);

  std::vector<Channel> channels_;
  bool paused_ = false;
  Room room_;
  // The limiter looks one block ahead, so that it is already down when a peak comes.
  StereoBlock waiting_;
  float waitingLimit_ = 1;
  float limiterGain_ = 1;
  std::array<float, 2 * kBlockSize> ready_{};
  std::size_t taken_ = ready_.size();
};

}  // namespace engine
