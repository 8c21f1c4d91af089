/*
 * Turns the text of a sound into a list of timed notes and works out its length. Read passes a
 * Manner and a beat down through sections, tracks and `notes` lines; each level refines its own
 * copy of the Manner and gives back the beat where it ended. ReadStep appends the notes to
 * `sound_.notes`. `held_` is an index into the tail of that list, so the notes must stay in
 * reading order until all are read.
 */
#include "engine/audio/sound.h"

#include "engine/audio/block.h"
#include "engine/audio/ranges.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
namespace {

constexpr std::size_t kMostNotes = 50'000;
constexpr std::size_t kLargestChord = 12;
constexpr double kLongestSeconds = 1200;
// Steps such as thirds cannot be written exactly: twelve of 0.3333 make 3.9996 beats, which still
// passes for a bar of 4.
constexpr double kBeatTolerance = 1e-3;
constexpr float kAccent = 1.35f;
constexpr float kSoft = 0.55f;

// How notes are played. Each level, from the sound down to a `notes` line, refines that of the one above.
struct Manner {
  float volume = 1;
  float transpose = 0;
  float pan = 0;
  float step = 1;   // beats per word
  float hold = 1;   // the share of its steps for which a note is held
  float strum = 0;  // seconds between the notes of a chord
  float vary = 0;   // by how much the strength of notes differs at random
};

Manner Refine(Manner manner, Properties& properties) {
  // Volume and transpose build on the level above, while the others replace its value. A volume of
  // 0.5 for the sound and 0.8 for a track gives 0.4; a transpose of 12 and then -5 gives 7.
  float volume = 1;
  float transpose = 0;
  ReadWithin(properties, "volume", {{volume, {0, 4}}});
  ReadWithin(properties, "transpose", {{transpose, {-48, 48}}});
  manner.volume *= volume;
  manner.transpose += transpose;
  ReadWithin(properties, "pan", {{manner.pan, {-1, 1}}});
  ReadWithin(properties, "step", {{manner.step, {0.005f, 16}}});
  ReadWithin(properties, "hold", {{manner.hold, {0.05f, 4}}});
  ReadWithin(properties, "strum", {{manner.strum, {0, 0.5f}}});
  ReadWithin(properties, "vary", {{manner.vary, {0, 1}}});
  return manner;
}

// "C4", "F#5" or "Bb2" in semitones above A4; "x" is A4, for drums.
float ReadPitch(std::string_view name, const Node& line) {
  if (name == "x") return 0;
  // Indexed from A to G. Octaves begin at C, so C4 lies below A4, at -9. Bb2 is 2 - 1 + 12 * (2 -
  // 4) = -23.
  constexpr int kFromA[] = {0, 2, -9, -7, -5, -4, -2};
  const bool altered = name.size() == 3 && (name[1] == '#' || name[1] == 'b');
  if ((name.size() != 2 && !altered) || name[0] < 'A' || name[0] > 'G' || name.back() < '0' ||
      name.back() > '8') {
    line.Fail("`{}` is not a note such as C4, F#5 or Bb2", name);
  }
  const int accidental = !altered ? 0 : name[1] == '#' ? 1 : -1;
  return static_cast<float>(kFromA[name[0] - 'A'] + accidental + 12 * (name.back() - '4'));
}

// Turns the lines of a sound into notes. Places in the score are counted in beats.
class ScoreReader {
 public:
  explicit ScoreReader(Sound& sound) : sound_(sound) {}

  void Read(const Node& declaration) {
    Words header(declaration);
    header.Next();
    header.Finish();
    Properties properties(declaration);
    ReadWithin(properties, "tempo", {{tempo_, {20, 400}}});
    ReadWithin(properties, "beats", {{beatsPerBar_, {1, 16}}});
    ReadWithin(properties, "swing", {{swing_, {0, 0.25f}}});
    ReadWithin(properties, "room", {{sound_.room, {0, 1}}});
    const Manner manner = Refine({}, properties);
    const double end = properties.Find("section") ? ReadSections(declaration, properties, manner)
                                                  : ReadTracks(properties, manner, 0);
    if (sound_.notes.empty()) declaration.Fail("a sound needs a `track` with `notes`");

    // Tracks were read one after another, so their notes come into order of time only here;
    // sorting sooner would upset `held_`. Notes that start together keep their reading order.
    std::ranges::stable_sort(sound_.notes, {}, &Note::start);
    sound_.length = Seconds(end);
    for (const Note& note : sound_.notes) {
      for (const Layer& layer : note.instrument->layers) {
        // A layer's start and end are both rounded to blocks.
        sound_.length = std::max(sound_.length, note.start + layer.Seconds(note.held) + 2 * kBlockSeconds);
      }
    }
    // A loop with bars comes round at the end of the score, not after the last note has died away.
    sound_.loopLength = hasBars() ? Seconds(end) : sound_.length;
  }

 private:
  bool hasBars() const { return beatsPerBar_ > 0; }

  // Swing moves the middle of every beat later.
  float Seconds(double beat) const {
    // On a whole beat the shift is 0, halfway it is the full swing: at tempo 120 with swing 0.1,
    // beat 1.5 falls at 0.8 s in place of 0.75. As swing is at most 0.25, later beats never come
    // out earlier.
    const double fromMiddle = std::abs(beat - std::floor(beat) - 0.5);
    return static_cast<float>((beat + swing_ * (1 - 2 * fromMiddle)) * 60 / tempo_);
  }

  double ReadSections(const Node& declaration, const Properties& properties, const Manner& manner) {
    properties.Finish();
    double beat = 0;
    for (const Node& section : declaration.children) {
      if (section.key != "section") continue;
      Properties own(section);
      const Manner refined = Refine(manner, own);
      beat = ReadTracks(own, refined, beat);
    }
    return beat;
  }

  // The tracks play side by side from `start`. Gives their end.
  double ReadTracks(const Properties& properties, const Manner& manner, double start) {
    std::optional<double> end;
    for (const Node* track : properties.Rest()) {
      if (track->key != "track") track->Fail("`{}` is neither a `track` nor a setting", track->key);
      const double trackEnd = ReadTrack(*track, manner, start);
      if (end && hasBars() && std::abs(trackEnd - *end) > kBeatTolerance) {
        track->Fail("this track has {:g} bars, the one before it {:g}", (trackEnd - start) / beatsPerBar_,
                    (*end - start) / beatsPerBar_);
      }
      // Without bars, tracks may differ in length and the longest one counts.
      end = std::max(end.value_or(start), trackEnd);
    }
    return end.value_or(start);
  }

  double ReadTrack(const Node& track, const Manner& outer, double beat) {
    Words words(track);
    instrument_ = resources().Require<Instrument>(words.Next(), track);
    words.Finish();
    Properties properties(track);
    const Manner manner = Refine(outer, properties);
    float at = 0;
    // With bars `at` stays unread, so the loop below rejects it.
    if (!hasBars()) ReadWithin(properties, "at", {{at, {0, 60}}});
    beat += at;
    // A `-` at the start of a track must not reach the notes of the track before. Within a track
    // `held_` is kept from line to line, so there a `-` may open a line.
    held_ = sound_.notes.size();
    for (const Node* line : properties.Rest()) {
      if (line->key != "notes") line->Fail("`track` has no `{}`", line->key);
      beat = ReadNotes(*line, manner, beat);
    }
    return beat;
  }

  double ReadNotes(const Node& line, const Manner& outer, double beat) {
    Properties properties(line);
    const Manner manner = Refine(outer, properties);
    float swellFrom = 1;
    float swellTo = 1;
    ReadWithin(properties, "swell", {{swellFrom, {0, 4}}, {swellTo, {0, 4}}});
    const int repeat = properties.GetWithin("repeat", 1, 1, 256);
    properties.Finish();
    const int steps = CountSteps(line, manner.step) * repeat;
    if ((beat + double{manner.step} * steps) * 60 / tempo_ > kLongestSeconds)
      line.Fail("the sound is too long");

    int step = 0;
    for (int round = 0; round < repeat; ++round) {
      for (const std::string& word : line.words) {
        if (word == "|") continue;
        Manner now = manner;
        // The swell runs over all repeats and reaches its end value on the last step: from 1 to 2
        // over 5 steps, the third gets 1.5. With a single step, std::max keeps the divisor from
        // being 0.
        now.volume *= Lerp(swellFrom, swellTo, static_cast<float>(step) / std::max(1, steps - 1));
        ReadStep(word, line, now, beat + double{manner.step} * step++);
      }
    }
    return beat + double{manner.step} * steps;
  }

  // Also checks that every bar is full.
  int CountSteps(const Node& line, float step) const {
    int steps = 0;
    int bar = 1;
    for (auto from = line.words.begin();; ++from, ++bar) {
      const auto to = std::find(from, line.words.end(), "|");
      // With 4 beats to a bar and steps of 0.5, 8 words must stand between two `|`. A `|` at
      // either end of the line makes an empty bar, which fails when there are bars.
      const double beats = static_cast<double>(to - from) * step;
      if (hasBars() && std::abs(beats - beatsPerBar_) > kBeatTolerance) {
        line.Fail("bar {} of this line has {:g} beats, not {}", bar, beats, beatsPerBar_);
      }
      steps += static_cast<int>(to - from);
      if ((from = to) == line.words.end()) return steps;
    }
  }

  void ReadStep(std::string_view word, const Node& line, const Manner& manner, double beat) {
    // Taken as a difference so that swing counts: at tempo 120 with swing 0.1, half-beat steps
    // last 0.3 s and 0.2 s in turn.
    const float held = (Seconds(beat + manner.step) - Seconds(beat)) * manner.hold;
    if (word == "-") {
      if (held_ == sound_.notes.size()) line.Fail("`-` has no note to hold");
      for (Note& note : std::span(sound_.notes).subspan(held_)) note.held += held;
      return;
    }
    // Set before the test for a rest, so that a `-` after a rest finds nothing to hold.
    held_ = sound_.notes.size();
    if (word == ".") return;

    Note note{.instrument = instrument_, .start = Seconds(beat), .held = held, .pan = manner.pan};
    // One draw for each word, so a chord varies as a whole.
    note.volume = manner.volume * (1 + manner.vary * random_.Range(-1.0f, 1.0f));
    if (word.ends_with('!') || word.ends_with('?')) {
      note.volume *= word.ends_with('!') ? kAccent : kSoft;
      word.remove_suffix(1);
    }
    // `C4+E4` is cut at 0 and at 3, and ends when `from` is 6. The `<=` lets a trailing `+` give
    // an empty name, which ReadPitch rejects.
    for (std::size_t from = 0; from <= word.size(); note.start += manner.strum) {
      const std::string_view name = word.substr(from, word.find('+', from) - from);
      from += name.size() + 1;
      const std::size_t arrow = name.find('>');
      const float pitch = ReadPitch(name.substr(0, arrow), line);
      note.pitch = pitch + manner.transpose;
      // Only the difference counts, so the transposition does not enter it: `C4>E4` slides by 4.
      note.slide = arrow == std::string_view::npos ? 0 : ReadPitch(name.substr(arrow + 1), line) - pitch;
      if (sound_.notes.size() == kMostNotes) line.Fail("the sound has too many notes");
      if (sound_.notes.size() - held_ == kLargestChord) line.Fail("the chord has too many notes");
      sound_.notes.push_back(note);
    }
  }

  Sound& sound_;
  float tempo_ = 60;       // so that the beats of an effect are seconds
  float beatsPerBar_ = 0;  // an effect has no bars
  float swing_ = 0;
  Random random_;
  Asset<Instrument> instrument_;
  std::size_t held_ = 0;  // a `-` lengthens the notes from this one on
};

}  // namespace

std::shared_ptr<Sound> Sound::Load(const Node& declaration) {
  auto sound = std::make_shared<Sound>();
  ScoreReader(*sound).Read(declaration);
  return sound;
}

}  // namespace engine
