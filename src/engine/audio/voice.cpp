/*
 * Renders one layer of one note, a block at a time, and adds it to a stereo mix. Each AddBlock
 * works out the frequency at the block's start, fills the block with noise or a wave, filters it
 * and fades it between two envelope levels. Pitch and envelope follow from the time alone, but
 * phases, filter states and the last envelope level carry over, so blocks must be made in order.
 */
#include "engine/audio/voice.h"

#include "engine/core/math.h"

namespace engine {
namespace {

// Below half the sample rate, so that a phase step stays under half a turn and the filter's
// tangent stays finite.
constexpr float kHighestHz = 0.45f * kSampleRate;
constexpr float kTurn = 4294967296.0f;
constexpr float kVibratoOnset = 0.25f;

float Ease(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

// Falls from 1 by 60 dB within `seconds`.
float Fall(float time, float seconds) { return std::exp(std::max(-6.908f * time / seconds, -30.0f)); }

float Remainder(const Transient& transient, float time) {
  return transient.amount == 0 ? 0 : transient.amount * Fall(time, transient.seconds);
}

std::uint32_t PhaseStep(float hz) {
  return static_cast<std::uint32_t>(std::min(hz, kHighestHz) / kSampleRate * kTurn);
}

// From -1 to 1 over a turn, passing 0 at phase 0.
float Signed(std::uint32_t phase) {
  return static_cast<float>(static_cast<std::int32_t>(phase)) * (2 / kTurn);
}

// Exact to about -90 dB, and much cheaper than std::sin.
float Sine(std::uint32_t phase) {
  const float x = Signed(phase);
  const float s = x * x;
  return x * (1 - s) * (3.141521f + s * (-2.024773f + s * (0.517493f - s * 0.063691f)));
}

// The jump is rounded off over one sample on either side, which keeps it from aliasing.
float Saw(std::uint32_t phase, std::uint32_t step) {
  const float x = Signed(phase);
  // Measures the distance to the jump in samples: at the jump 1 is taken off, half a sample away
  // 0.25, from one sample on nothing. `step | 1` avoids dividing by 0.
  const float nearJump = std::max(0.0f, 1 - (1 - std::abs(x)) / Signed(step | 1));
  return x - std::copysign(nearJump * nearJump, x);
}

// Four odd harmonics are all that the ear tells of a triangle.
float Triangle(std::uint32_t phase, std::uint32_t step) {
  float sum = 0;
  // Leaves out harmonics that reach half a turn per sample: with a step of 2^29, 1 and 3 sound but
  // 5 does not. In 32 bits the product could wrap.
  for (std::uint32_t n = 1; n <= 7 && std::uint64_t{step} * n < (1u << 31); n += 2) {
    sum += Sine(phase * n) * (n % 4 == 1 ? 0.85f : -0.85f) / static_cast<float>(n * n);
  }
  return sum;
}

}  // namespace

// A layer with its own `hz` ignores the note's pitch; otherwise a pitch of 12 at ratio 1 gives 880
// Hz. The squares of the two gains add up to the same at every pan, which keeps the power even.
// Above kHighestHz there are no blocks, so the voice is finished at once. `blocks_` reads
// `baseHz_`, which must stay declared before it.
Voice::Voice(const Note& note, const Layer& layer, std::uint64_t seed)
    : note_(&note),
      layer_(&layer),
      baseHz_((layer.hz > 0 ? layer.hz : 440 * std::exp2(note.pitch / 12)) * layer.ratio),
      leftGain_(note.volume * layer.level * std::sqrt((1 - note.pan) / 2)),
      rightGain_(note.volume * layer.level * std::sqrt((1 + note.pan) / 2)),
      blocks_(baseHz_ > kHighestHz ? 0 : RoundToInt(layer.Seconds(note.held) / kBlockSeconds)),
      random_(seed) {}

void Voice::AddBlock(StereoBlock& out) {
  const float time = static_cast<float>(block_++) * kBlockSeconds;
  const float hz = Frequency(time);
  Block samples;
  if (layer_->wave == Wave::Noise) {
    MakeNoise(samples, hz);
  } else {
    Oscillate(samples, hz, time);
  }
  if (layer_->lowpass > 0) {
    const float cutoff = hz * layer_->lowpass * std::exp2(Remainder(layer_->bright, time));
    lowpass_.Apply(samples, Filter::Pass::Low, cutoff, 0.75f);
  }

  const float from = envelope_;
  // `block_` has already moved on, so finished() is true during the last block, which therefore
  // fades to 0 instead of ending in a click.
  const float to = envelope_ = finished() ? 0 : Envelope(time + kBlockSeconds);
  const float left = leftGain_;
  const float right = rightGain_;
  for (int i = 0; i < kBlockSize; ++i) {
    const float sample = samples[i] * Ramp(from, to, i);
    out.left[i] += sample * left;
    out.right[i] += sample * right;
  }
}

float Voice::Frequency(float time) const {
  float semitones = Remainder(layer_->bend, time);
  if (layer_->hz == 0) semitones += note_->slide * Clamp01(time / note_->held);
  if (layer_->vibratoSemitones > 0) {
    semitones +=
        layer_->vibratoSemitones * Ease(time / kVibratoOnset) * std::sin(2 * kPi * layer_->vibratoHz * time);
  }
  return semitones == 0 ? baseHz_ : baseHz_ * std::exp2(semitones / 12);
}

float Voice::Envelope(float time) const {
  const Layer& layer = *layer_;
  float level = Ease(time / layer.attack);
  if (layer.decay > 0 && time > layer.attack)
    level = Lerp(layer.sustain, 1.0f, Fall(time - layer.attack, layer.decay));
  // Scales whatever level has been reached, so a release during the attack makes no jump. Halfway
  // through the release a quarter is left.
  if (layer.release > 0 && time > note_->held) {
    const float left = Clamp01(1 - (time - note_->held) / layer.release);
    level *= left * left;
  }
  return level;
}

void Voice::Oscillate(Block& samples, float hz, float time) {
  const std::uint32_t step = PhaseStep(hz);
  const auto fill = [&samples, step, phase = phase_](auto wave) {
    for (std::uint32_t i = 0; i < kBlockSize; ++i) samples[i] = wave(phase + step * i);
  };
  // `fill` holds a copy of the old phase, so the next block's start can be set before it runs.
  phase_ += step * kBlockSize;

  if (layer_->wave == Wave::Triangle) {
    fill([step](std::uint32_t phase) { return Triangle(phase, step); });
  } else if (layer_->wave == Wave::Saw) {
    fill([step](std::uint32_t phase) { return Saw(phase, step); });
  } else if (layer_->wave == Wave::Square) {
    fill([step](std::uint32_t phase) { return Saw(phase, step) - Saw(phase + (1u << 31), step); });
  } else if (layer_->fm.amount > 0) {
    const std::uint32_t fmStep = PhaseStep(hz * layer_->fmRatio);
    const float depth = Remainder(layer_->fm, time) * kTurn / (2 * kPi);
    fill([&](std::uint32_t phase) {
      // Converting a negative float straight to unsigned is undefined, so the shift goes through a
      // signed integer and then wraps.
      const auto shift = static_cast<std::int64_t>(depth * Sine(std::exchange(fmPhase_, fmPhase_ + fmStep)));
      return Sine(phase + static_cast<std::uint32_t>(shift));
    });
  } else {
    fill([](std::uint32_t phase) { return Sine(phase); });
  }
}

void Voice::MakeNoise(Block& samples, float hz) {
  // A narrow band lets less through, so it is fed more to be as strong as a wide one.
  const float strength = 0.4f * std::sqrt(kSampleRate * layer_->focus / (kPi * std::max(hz, 20.0f)));
  for (float& sample : samples) sample = random_.Range(-strength, strength);
  noiseFilter_.Apply(samples, Filter::Pass::Band, hz, layer_->focus);
}

void Voice::Filter::Apply(Block& samples, Pass pass, float hz, float quality) {
  const float g = std::tan(kPi * std::min(hz, kHighestHz) / kSampleRate);
  const float damping = 1 / quality;
  const float scale = 1 / (1 + g * (g + damping));
  for (float& sample : samples) {
    // Solves both integrators for the same sample, with no delay between them; `band` and `low`
    // hold their states, not the outputs.
    const float bandNow = (band + g * (sample - low)) * scale;
    const float lowNow = low + g * bandNow;
    band = 2 * bandNow - band;
    low = 2 * lowNow - low;
    sample = pass == Pass::Low ? lowNow : bandNow * damping;
  }
}

}  // namespace engine
