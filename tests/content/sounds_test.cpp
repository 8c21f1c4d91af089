/*
 * Renders each shipped sound block by block with a Synthesiser and measures the samples: their
 * peak, their mean, the last one and the time they take.
 */
#include "engine/audio/mixer.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using SoundsTest = EngineTest;

// Heard ahead of the mixer, whose limiter would hide a sound that is too loud.
TEST_F(SoundsTest, EverySoundIsAudibleUnclippedAndOverWithinItsLength) {
  MountGameAssets();
  ASSERT_FALSE(resources().Paths(Sound::kKind).empty());
  for (const std::string& path : resources().Paths(Sound::kKind)) {
    SCOPED_TRACE(path);
    const Asset<Sound> sound = resources().Load<Sound>(path);
    Synthesiser synthesiser(sound, false);
    float peak = 0;
    double sum = 0;
    int blocks = 0;
    // Declared outside the loop, because its final sample is checked after the last block; a sound
    // cut off above zero would click.
    StereoBlock block;
    for (; !synthesiser.finished(); ++blocks) {
      block = synthesiser.NextBlock();
      for (int i = 0; i < kBlockSize; ++i) {
        peak = std::max({peak, std::abs(block.left[i]), std::abs(block.right[i])});
        sum += block.left[i];
      }
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, Mixer::kCeiling);
    // The mean of the left channel, which strays from zero when a waveform is off centre.
    EXPECT_NEAR(sum / blocks / kBlockSize, 0, 0.002);
    EXPECT_NEAR(block.left.back(), 0, 0.001f);
    EXPECT_LE(blocks * kBlockSeconds, sound->length);
    if (path.starts_with("Sound/BGM/")) {
      EXPECT_GE(sound->loopLength, 45);
    }
  }
}

}  // namespace
}  // namespace engine
