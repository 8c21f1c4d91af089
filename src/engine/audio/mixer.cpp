/*
 * Mixes the channels block by block and hands the result out in whatever amounts the caller asks
 * for. Fill draws on `ready_`; when that is used up, MixBlock sums the next block, and Limit puts
 * the block before it into `ready_`, so output runs one block late. Nothing here locks, so the
 * caller must keep the calls apart.
 */
#include "engine/audio/mixer.h"

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr std::size_t kMostChannels = 32;
constexpr float kGainStep = kBlockSeconds / 0.03f;
constexpr float kLimiterRecovery = kBlockSeconds / 0.25f;

}  // namespace

void Mixer::Start(std::uint64_t id, Asset<Sound> sound, float volume, bool loop) {
  // Ended channels are cleared out here and not in Fill, which must not free memory.
  std::erase_if(channels_, [](const Channel& channel) { return channel.ended(); });
  if (!loop && channels_.size() >= kMostChannels) return;
  channels_.push_back({id, Synthesiser(std::move(sound), loop), volume, paused_ ? 0 : volume});
}

void Mixer::SetVolume(std::uint64_t id, float volume) {
  const auto channel = std::ranges::find(channels_, id, &Channel::id);
  if (channel != channels_.end()) channel->volume = volume;
}

void Mixer::Stop(std::uint64_t id) {
  const auto channel = std::ranges::find(channels_, id, &Channel::id);
  if (channel != channels_.end()) channel->stopped = true;
}

void Mixer::Fill(std::span<float> samples) {
  for (float& sample : samples) {
    if (taken_ == ready_.size()) {
      Limit(MixBlock());
      taken_ = 0;
    }
    sample = ready_[taken_++];
  }
}

StereoBlock Mixer::MixBlock() {
  StereoBlock mix;
  Block intoRoom{};
  for (Channel& channel : channels_) {
    // A paused channel is skipped once it has faded out, so its synthesiser stands still and later
    // goes on from there.
    if (channel.ended() || (paused_ && channel.gain == 0)) continue;
    const float from = channel.gain;
    const float wanted = paused_ || channel.stopped ? 0 : channel.volume;
    const float to = channel.gain = std::clamp(wanted, from - kGainStep, from + kGainStep);
    const float room = channel.synthesiser.sound().room / 2;
    const StereoBlock block = channel.synthesiser.NextBlock();
    for (int i = 0; i < kBlockSize; ++i) {
      const float gain = Ramp(from, to, i);
      mix.left[i] += block.left[i] * gain;
      mix.right[i] += block.right[i] * gain;
      intoRoom[i] += (block.left[i] + block.right[i]) * gain * room;
    }
  }
  room_.AddEchoes(intoRoom, mix);
  return mix;
}

void Mixer::Limit(const StereoBlock& next) {
  float peak = kCeiling;
  for (int i = 0; i < kBlockSize; ++i)
    peak = std::max({peak, std::abs(next.left[i]), std::abs(next.right[i])});
  const float nextLimit = kCeiling / peak;
  const float from = limiterGain_;
  // A peak of 1.8 gives a limit of 0.5. The gain already meets the next block's limit, so at the
  // following call both ends of the ramp lie within the limit of the block being written.
  limiterGain_ = std::min({from * (1 + kLimiterRecovery), waitingLimit_, nextLimit});
  for (int i = 0; i < kBlockSize; ++i) {
    const float gain = Ramp(from, limiterGain_, i);
    ready_[2 * i] = waiting_.left[i] * gain;
    ready_[2 * i + 1] = waiting_.right[i] * gain;
  }
  waiting_ = next;
  waitingLimit_ = nextLimit;
}

}  // namespace engine
