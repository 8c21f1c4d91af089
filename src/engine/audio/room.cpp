#include "engine/audio/room.h"

#include <cmath>

namespace engine {
namespace {

// Primes, so that echoes seldom fall together.
constexpr std::size_t kDiffuserLengths[] = {139, 337, 521};
constexpr std::size_t kWallLengths[] = {1009, 1201, 1427, 1613, 1867, 2113, 2381, 2687};
constexpr float kDiffusion = 0.6f;
constexpr float kBrightness = 0.55f;
// Keeps a dying echo out of the denormal numbers, which are slow.
constexpr float kFloor = 1e-15f;

}  // namespace

Room::Room() {
  for (std::size_t i = 0; i < diffusers_.size(); ++i) diffusers_[i].samples.resize(kDiffuserLengths[i]);
  for (std::size_t i = 0; i < walls_.size(); ++i) {
    walls_[i].delay.samples.resize(kWallLengths[i]);
    walls_[i].gain = std::pow(0.001f, static_cast<float>(kWallLengths[i]) / kSampleRate / kRingSeconds);
  }
}

void Room::Delay::Push(float sample) {
  samples[at] = sample;
  if (++at == samples.size()) at = 0;
}

void Room::AddEchoes(const Block& in, StereoBlock& out) {
  for (int i = 0; i < kBlockSize; ++i) {
    float sample = in[i] + kFloor;
    for (Delay& diffuser : diffusers_) {
      const float fed = sample + kDiffusion * diffuser.oldest();
      sample = diffuser.oldest() - kDiffusion * fed;
      diffuser.Push(fed);
    }

    float sum = 0;
    for (Wall& wall : walls_) {
      wall.muffled += kBrightness * (wall.delay.oldest() * wall.gain - wall.muffled);
      sum += wall.muffled;
    }
    // Every wall throws its echo at all the others without adding energy.
    const float shared = sum * 2 / static_cast<float>(walls_.size());
    for (std::size_t w = 0; w < walls_.size(); ++w) {
      Wall& wall = walls_[w];
      wall.delay.Push(wall.muffled - shared + (w % 4 < 2 ? sample : -sample));
      (w % 2 == 0 ? out.left : out.right)[i] += 0.5f * wall.muffled;
    }
  }
}

}  // namespace engine
