/*
 * Builds an instrument from its declaration as a flat list of layers. Load reads the shared shape
 * into `base`, and each wave line then starts from a copy of it and overrides what it names
 * itself. A `string` line expands into sine layers, one for each harmonic. Layer::Seconds later
 * tells the score reader how long a layer sounds.
 */
#include "engine/audio/instrument.h"

#include "engine/audio/ranges.h"
#include "engine/core/math.h"

namespace engine {
namespace {

constexpr std::size_t kMostLayers = 24;
constexpr Limits kTime{0.001f, 20};
constexpr Limits kRatio{0.05f, 64};
constexpr float kShortestRelease = 0.02f;

// `string` is a sine here because AddString builds it from sine harmonics, which also gives it
// `fm` rather than `lowpass`.
constexpr std::pair<std::string_view, Wave> kWaves[] = {
    {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
    {"saw", Wave::Saw},   {"noise", Wave::Noise},       {"string", Wave::Sine}};

// What an instrument may also say once for all its layers.
void ReadShape(Properties& properties, Layer& layer) {
  ReadWithin(properties, "attack", {{layer.attack, kTime}});
  ReadWithin(properties, "decay", {{layer.decay, kTime}});
  ReadWithin(properties, "sustain", {{layer.sustain, {0, 1}}});
  ReadWithin(properties, "release", {{layer.release, kTime}});
  ReadWithin(properties, "bend", {{layer.bend.amount, {-48, 48}}, {layer.bend.seconds, kTime}});
  ReadWithin(properties, "vibrato", {{layer.vibratoSemitones, {0, 12}}, {layer.vibratoHz, {0, 60}}});
}

Layer ReadLayer(Properties& properties, Layer layer) {
  ReadShape(properties, layer);
  ReadWithin(properties, "level", {{layer.level, {0, 4}}});
  ReadWithin(properties, "ratio", {{layer.ratio, kRatio}});
  ReadWithin(properties, "hz", {{layer.hz, {20, 16000}}});
  if (layer.wave == Wave::Sine) {
    ReadWithin(properties, "fm",
               {{layer.fmRatio, kRatio}, {layer.fm.amount, {0, 8}}, {layer.fm.seconds, kTime}});
  } else {
    ReadWithin(properties, "lowpass", {{layer.lowpass, kRatio}});
    ReadWithin(properties, "bright", {{layer.bright.amount, {-6, 6}}, {layer.bright.seconds, kTime}});
  }
  if (layer.wave == Wave::Noise) ReadWithin(properties, "focus", {{layer.focus, {0.3f, 30}}});

  // A layer that decays to nothing may do without a release. Others would sound for ever after the
  // note, so they get at least 0.02 s, which keeps Layer::Seconds finite.
  const bool endsByItself = layer.decay > 0 && layer.sustain == 0;
  if (!endsByItself) layer.release = std::max(layer.release, kShortestRelease);
  return layer;
}

// A plucked string is its harmonics: the place of the pluck weighs them, and the higher ones die sooner.
void AddString(Properties& properties, const Layer& base, std::vector<Layer>& layers) {
  float harmonics = 6;
  float pluck = 0.2f;
  ReadWithin(properties, "harmonics", {{harmonics, {1, 16}}});
  ReadWithin(properties, "pluck", {{pluck, {0.05f, 0.5f}}});
  for (float n = 1; n <= harmonics; ++n) {
    Layer& harmonic = layers.emplace_back(base);
    harmonic.ratio *= n;
    // Relative to the first harmonic, whose factor is 1. With the pluck at 0.2 the second gets
    // about 1.62 / 3.25 = 0.5, and the fifth gets nothing since sin(pi) is 0. The least pluck of
    // 0.05 keeps the divisor above 0.
    harmonic.level *= std::sin(n * kPi * pluck) / std::sin(kPi * pluck) / std::pow(n, 1.7f);
    harmonic.decay /= 1 + 0.45f * (n - 1);
  }
}

}  // namespace

float Layer::Seconds(float held) const {
  // With attack 0.004, decay 0.3 and no sustain or release, a note lasts 0.304 s however long it
  // is held. With sustain 1 and release 0.02, held for 0.5 s, it lasts 0.52 s.
  const float ringing = decay > 0 && sustain == 0 ? attack + decay : kInfinity;
  return release > 0 ? std::min(ringing, held + release) : ringing;
}

std::shared_ptr<Instrument> Instrument::Load(const Node& declaration) {
  Words header(declaration);
  header.Next();
  header.Finish();
  Properties shared(declaration);
  Layer base;
  ReadShape(shared, base);

  auto instrument = std::make_shared<Instrument>();
  for (const Node* line : shared.Rest()) {
    const auto* wave = std::ranges::find(kWaves, line->key, &std::pair<std::string_view, Wave>::first);
    if (wave == std::end(kWaves)) line->Fail("an instrument has no `{}`", line->key);
    Words(*line).Finish();
    Properties properties(*line);
    base.wave = wave->second;
    const Layer layer = ReadLayer(properties, base);
    if (line->key == "string") {
      if (layer.decay == 0) line->Fail("a string needs `decay`");
      AddString(properties, layer, instrument->layers);
    } else {
      instrument->layers.push_back(layer);
    }
    // Only now, since AddString takes its own properties from the same line.
    properties.Finish();
    if (instrument->layers.size() > kMostLayers) line->Fail("more than {} layers", kMostLayers);
  }
  if (instrument->layers.empty()) declaration.Fail("an instrument needs a layer, such as `sine`");
  return instrument;
}

}  // namespace engine
