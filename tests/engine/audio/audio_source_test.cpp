/*
 * Plays a hum of about one second through an AudioSource and checks when it counts as playing,
 * then runs a real AudioOutput on SDL. The fixture's source starts by itself, so the first test
 * needs no Play call. The device tests pick SDL's driver through the environment before they make
 * the output, and the last one reads back the raw samples that the disk driver writes.
 */
#include "engine/audio/audio_source.h"

#include <fstream>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/core/frame_time.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class AudioSourceTest : public EngineTest {
 protected:
  AudioSourceTest() {
    AddContent("instrument organ\n sine level=0.5\nsound Hum room=0\n track organ\n  notes A3");
    source = Spawn("  AudioSource sound=Hum playOnEnable=true")->GetComponent<AudioSource>();
  }

  Ref<AudioSource> source;
};

TEST_F(AudioSourceTest, PlaysForTheLengthOfItsSoundWhateverTheTimeScale) {
  frameTime().scale = 2;
  Seconds(0.9f);
  EXPECT_TRUE(source->isPlaying());
  // The sound must be alive at 0.9 s and over at 1.1 s. If it followed the doubled time scale, it
  // would already have ended near 0.5 s.
  Seconds(0.2f);
  EXPECT_FALSE(source->isPlaying());

  source->PlayDelayed(2);
  EXPECT_TRUE(source->isPlaying());
  // A delay of 2 s and a sound of 1 s end at 3 s, so the checks stand at 2.9 and 3.1 s. The wait
  // counts as playing.
  Seconds(2.9f);
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopLastsUntilItsObjectIsHidden) {
  source->loop = true;
  source->Play();
  Seconds(5);
  EXPECT_TRUE(source->isPlaying());
  source->object().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NoDeviceGivesOneWarning) {
  setenv("SDL_AUDIODRIVER", "absent", 1);
  std::vector<LogLevel> logged;
  SetLogSink([&](LogLevel level, std::string_view) { logged.push_back(level); });
  AudioOutput output;
  output.Update();
  output.SetPaused(true);
  // The sink holds `logged` by reference, so it is taken away before that vector goes out of
  // scope.
  SetLogSink({});
  EXPECT_THAT(logged, testing::ElementsAre(LogLevel::Warning));
}

// The peak of the last 50 ms that the device has recorded, or -1 before it has that much.
float RecentPeak(const std::filesystem::path& recording) {
  std::vector<float> samples(2 * kSampleRate / 20);
  const auto bytes = static_cast<std::streamsize>(samples.size() * sizeof(float));
  std::ifstream file(recording, std::ios::binary);
  // Seeking to before the start of a short or absent file fails, the read then does nothing, and
  // the stream tests false.
  file.seekg(-bytes, std::ios::end).read(reinterpret_cast<char*>(samples.data()), bytes);
  return file ? std::ranges::max(samples) : -1;
}

TEST_F(AudioSourceTest, TheDeviceFollowsTheSources) {
  const std::filesystem::path recording = home.path() / "mix.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  AudioOutput output;
  const auto reaches = [&](float peak) {
    output.Update();
    for (int tries = 0; tries < 3000; ++tries) {
      if (std::abs(RecentPeak(recording) - peak) < 0.005f) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };

  source->loop = true;
  source->Play();
  // The level 0.5 divided by the square root of 2 is 0.354, and half the volume gives 0.177.
  ASSERT_TRUE(reaches(0.354f));
  source->volume = 0.5f;
  ASSERT_TRUE(reaches(0.177f));
  Destroy(source->object());
  Frames();
  // Real silence is needed here: the -1 of a recording that is too short is not within 0.005 of 0.
  EXPECT_TRUE(reaches(0));
}

}  // namespace
}  // namespace engine
