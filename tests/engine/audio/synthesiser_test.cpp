/*
 * Composes small sounds from text and checks both the notes they parse into and the samples that a
 * Mixer makes of them. Compose declares and loads a sound, the mixer starts it under an id, and
 * Listen pulls audio and appends it to `heard`. Strength and SharpestCorner then measure that
 * recording. Times given to Strength count from the first Listen, since all stretches run on in
 * one buffer, pauses included.
 */
#include <complex>

#include "engine/audio/mixer.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using Samples = std::vector<float>;

class SynthesiserTest : public EngineTest {
 protected:
  SynthesiserTest() {
    AddContent(R"(
instrument organ attack=0.02 release=0.05
  sine level=0.7
instrument chime decay=1.5
  sine level=0.3
)");
  }

  // `lines` follow the sound's name.
  Asset<Sound> Compose(std::string_view lines) {
    AddContent(Format("sound Tune{} {}", ++composed_, lines));
    return resources().Load<Sound>(Format("Tune{}", composed_));
  }

  // Appends the left channel to `heard`.
  void Listen(float seconds) {
    // The mixer fills interleaved stereo, hence twice the samples and the step of 2 below.
    Samples both(2 * static_cast<std::size_t>(seconds * kSampleRate));
    mixer.Fill(both);
    for (std::size_t i = 0; i < both.size(); i += 2) heard.push_back(both[i]);
  }

  // The amplitude of one frequency within a stretch of `heard`.
  double Strength(double hz, double from, double seconds) const {
    const int count = static_cast<int>(seconds * kSampleRate);
    std::complex<double> sum;
    for (int i = 0; i < count; ++i) {
      // A window that fades to zero at both ends keeps other frequencies from leaking into the
      // sum. Its mean is 1, so it leaves the amplitude unchanged.
      const double window = 1 - std::cos(2 * std::numbers::pi * i / count);
      sum += window * heard.at(static_cast<std::size_t>(from * kSampleRate) + i) *
             std::polar(1.0, 2 * std::numbers::pi * hz * i / kSampleRate);
    }
    // A sine of amplitude 0.5 sums to about 0.25 * count, so doubling and dividing by the count
    // gives 0.5 again.
    return 2 * std::abs(sum) / count;
  }

  // A click shows as a corner in the wave.
  float SharpestCorner() const {
    float sharpest = 0;
    for (std::size_t i = 2; i < heard.size(); ++i) {
      // The second difference is 0 on a straight run (1, 2, 3 gives 3 - 4 + 1) but 1 for a jump
      // such as 0, 0, 1. A smooth low tone stays close to 0.
      sharpest = std::max(sharpest, std::abs(heard[i] - 2 * heard[i - 1] + heard[i - 2]));
    }
    return sharpest;
  }

  Mixer mixer;
  Samples heard;

 private:
  int composed_ = 0;
};

TEST_F(SynthesiserTest, ReadsNotesInTime) {
  const Asset<Sound> sound = Compose(R"(tempo=120 beats=2 transpose=1
  section
    track organ step=0.5
      notes A4 - . C#5+Bb3! | . . . A4>A5
  section transpose=-13 volume=0.5
    track organ
      notes x? . repeat=2
)");
  std::vector<std::string> notes;
  for (const Note& note : sound->notes) {
    notes.push_back(
        Format("{} at {} for {} by {} x{}", note.pitch, note.start, note.held, note.slide, note.volume));
  }
  // At tempo 120 a beat lasts 0.5 s and a step of 0.5 beats 0.25 s. Pitches are semitones from A4,
  // so C#5 is 4 and the sound's transpose makes it 5. In the second section 1 - 13 gives -12, and
  // the volume 0.5 times 0.55 for the `?` gives 0.275.
  EXPECT_THAT(notes, testing::ElementsAre("1 at 0 for 0.5 by 0 x1", "5 at 0.75 for 0.25 by 0 x1.35",
                                          "-10 at 0.75 for 0.25 by 0 x1.35", "1 at 1.75 for 0.25 by 12 x1",
                                          "-12 at 2 for 0.5 by 0 x0.275", "-12 at 3 for 0.5 by 0 x0.275"));
  // Four bars of 2 beats at 0.5 s each: two in the first section and two from `repeat=2`.
  EXPECT_EQ(sound->loopLength, 4);
}

TEST_F(SynthesiserTest, NamesTheLineOfAFault) {
  const std::pair<const char*, const char*> cases[] = {
      {"beats=2\n track organ\n  notes C4 D4 | E4", "test.hf:3: bar 2 of this line has 1 beats, not 2"},
      {"beats=1\n track organ\n  notes C4\n track organ\n  notes C4 | D4",
       "test.hf:4: this track has 2 bars"},
      {"\n track organ\n  notes H4", "test.hf:3: `H4` is not a note"},
      {"\n track organ\n  notes C4+", "`` is not a note"},
      {"\n track organ\n  notes C4 . -", "`-` has no note to hold"},
      {"\n track organ\n  notes C4 step=0", "`step` must be from"},
      {"\n track organ\n  notes C4 step=16 repeat=200", "too long"},
      {"\n track tuba", "test.hf:2: there is no instrument `tuba`"},
      {"tempi=3", "`tempi` is neither"},
      {"", "needs a `track`"},
      {"\n track a\ninstrument a\n sine focus=2", "test.hf:4: `sine` has no `focus`"},
      {"\n track b\ninstrument b\n string", "a string needs `decay`"},
  };
  for (const auto& fault : cases)
    EXPECT_THAT(ErrorOf([&] { Compose(fault.first); }), HasSubstr(fault.second));
}

TEST_F(SynthesiserTest, EveryWaveIsInTuneAndBarelyAliases) {
  constexpr double kE6 = 1318.51;
  int index = 0;
  for (const char* layer : {"sine", "triangle", "square", "saw", "string decay=9", "sine fm=2,1,9"}) {
    SCOPED_TRACE(layer);
    AddContent(Format("instrument probe{}\n {} level=0.5", ++index, layer));
    // A fresh mixer and an empty recording let each wave start at time 0 with nothing left ringing
    // from the one before.
    mixer = {};
    heard.clear();
    mixer.Start(1, Compose(Format("room=0\n track probe{}\n  notes E6", index)), 1, false);
    Listen(0.6f);
    const double strength = Strength(kE6, 0.1, 0.5);
    EXPECT_GT(strength, 0.15);
    // Strength falls off to both sides of the true pitch, so beating both neighbours 1 Hz away
    // puts the tone within about half a hertz of E6.
    for (const double off : {-1, 1}) EXPECT_GT(strength, Strength(kE6 + off, 0.1, 0.5));
    // Where the 31st harmonic folds back to; a plain saw has it at a 31st of the strength.
    EXPECT_LT(Strength(kSampleRate - 31 * kE6, 0.1, 0.5), strength / 1000);
  }
}

TEST_F(SynthesiserTest, ALoopKeepsTimeAndRingsOverItsSeam) {
  // Four beats at tempo 240 make a loop of 1 s, with A4 struck at 0, 1, 2 and 3 s and A3 at 0.75 s
  // of each round.
  mixer.Start(1, Compose("room=0 tempo=240 beats=4\n track chime\n  notes A4 . . A3"), 1, true);
  Listen(3.5f);
  // The A3 of the first round must still ring after the seam at 1 s. The A4 has faded by 2.89 s
  // and is struck anew at 3 s, which a loop that drifts would miss.
  EXPECT_GT(Strength(220, 1, 0.1), 0.03);
  EXPECT_LT(Strength(440, 2.89, 0.1), 0.01);
  EXPECT_GT(Strength(440, 3.01, 0.1), 0.1);
  EXPECT_LT(SharpestCorner(), 0.003);
}

TEST_F(SynthesiserTest, VolumePauseAndStopGlide) {
  mixer.Start(7, Compose("room=0\n track organ\n  notes A3 A4 step=0.5"), 1, false);
  // At 220 Hz, 0.2 s would be exactly 44 cycles. The extra millisecond makes the volume change
  // fall within a cycle, where an abrupt step would show as a corner.
  Listen(0.201f);
  mixer.SetVolume(7, 0.5f);
  Listen(0.2f);
  mixer.SetPaused(true);
  Listen(1);
  mixer.SetPaused(false);
  Listen(0.4f);
  mixer.Stop(7);
  Listen(0.2f);

  const double full = Strength(220, 0.1, 0.1);
  EXPECT_NEAR(Strength(220, 0.3, 0.1), full / 2, 0.01);
  EXPECT_LT(Strength(220, 0.45, 0.05), 1e-6);
  // The pause fills one second of the recording, so 1.65 s here is 0.65 s into the tune, where the
  // second note sounds.
  EXPECT_NEAR(Strength(440, 1.65, 0.1), full / 2, 0.01) << "it goes on where it was paused";
  EXPECT_LT(Strength(440, 1.85, 0.1), 1e-6);
  EXPECT_LT(SharpestCorner(), 0.005);
}

TEST_F(SynthesiserTest, APileOfEffectsIsTurnedDownNotClipped) {
  const Asset<Sound> sound = Compose("room=0\n track organ\n  notes A3 step=0.5");
  for (int id = 1; id <= 100; ++id) mixer.Start(id, sound, 1, false);
  Listen(2);
  // Each of the 100 copies would reach 0.7 / √2 = 0.495 alone, about 49.5 together, so the mixer
  // has to lower the whole.
  EXPECT_LE(std::ranges::max(heard), Mixer::kCeiling + 1e-4f);
  EXPECT_GT(Strength(220, 0.2, 0.2), 0.8);
  // Cutting off the tops of a 220 Hz sine would add its third harmonic at 660 Hz. Lowering the
  // level leaves the shape alone and adds none.
  EXPECT_LT(Strength(660, 0.2, 0.2), 0.02);

  mixer.Start(101, sound, 1, false);
  Listen(0.5f);
  EXPECT_NEAR(Strength(220, 2.2, 0.2), 0.495, 0.01) << "the level comes back";
}

}  // namespace
}  // namespace engine
