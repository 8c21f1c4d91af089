/*
 * Reads clips from their declarations and samples their tracks. Load walks the nested blocks,
 * handing names, ease and flags down in a Scope, and makes an event or a track of each remaining
 * line. Properties are looked up by name while reading, so a component that a clip moves has to be
 * known by then. Reading leaves each track with at least one key and with rising times, which
 * Sample and the reckoning of the clip's length rely on. Mistakes in the text fail at the line
 * where they stand.
 */
#include "engine/animation/clip.h"

#include "engine/content/expression.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

using Kind = PropertyName::Kind;

// What a line hands down to the lines below it.
struct Scope {
  // The names of the enclosing `object` lines joined by slashes, such as `Body/Arm`; empty outside
  // of them.
  std::string object;
  std::string limb;
  Ease ease = Ease::Linear;
  bool relative = false;
  bool optional = false;

  // Reading the options here also keeps them out of `Rest()`, whose lines are taken for tracks,
  // events, blocks or keys.
  Scope With(Properties& options) const {
    return {object, limb, options.Get("ease", ease), options.Get("relative", relative),
            options.Get("optional", optional)};
  }
};

// Takes the text up to the next dot off the front of `rest`.
std::string_view TakePart(std::string_view& rest) {
  const std::string_view part = rest.substr(0, rest.find('.'));
  // The dot is removed as well. Where there is none, the minimum keeps the cut within the text and
  // `rest` ends up empty.
  rest.remove_prefix(std::min(rest.size(), part.size() + 1));
  return part;
}

// Leaves the channel, if one is written, in `rest`: `position.x` gives the position and leaves
// `x`.
PropertyName TakeProperty(std::string_view& rest, const Node& line) {
  static const std::map<std::string_view, Kind> kOfObjects{{"position", Kind::Position},
                                                           {"rotation", Kind::Rotation},
                                                           {"scale", Kind::Scale},
                                                           {"size", Kind::Size},
                                                           {"active", Kind::Active}};
  const std::string_view first = TakePart(rest);
  if (const auto found = kOfObjects.find(first); found != kOfObjects.end()) return {.kind = found->second};

  const ComponentType* component = FindComponentType(first);
  if (!component) line.Fail("`{}` is neither a component nor a property of objects", first);
  const std::string_view name = TakePart(rest);
  if (name == "enabled") return {.kind = Kind::Enabled, .component = component};
  const FieldInfo* field = component->info.FindField(name);
  if (!field || field->channels == 0) line.Fail("{} has no field `{}` that a clip can move", first, name);
  return {.kind = Kind::Field, .component = component, .field = field};
}

bool IsColor(const PropertyName& property) { return property.field && property.field->isColor; }

// -1 for all of them.
int ReadChannel(std::string_view name, const PropertyName& property, const Node& line) {
  if (name.empty()) return -1;
  const std::string_view letters = IsColor(property) ? "rgba" : "xyzw";
  // The letters are cut to the channels that the property has, so `position.z` gives 2 while
  // `position.w` fails.
  const std::size_t index = name.size() == 1 ? letters.substr(0, property.channels()).find(name) : name.npos;
  if (index == name.npos) line.Fail("`{}` has no channel `{}`", line.key, name);
  return static_cast<int>(index);
}

// `line` holds the words of one value.
Vec4 ReadValue(const Node& line, const PropertyName& property, int channel) {
  // A discrete property may be written as a word or as a number; numbers go on to the cases below.
  if (property.discrete() && !ParseNumber(line.Word(0))) return Vec4(Read<bool>(line));
  // The one number is put in all four places. So `scale 2` is even, and the value of a single
  // channel lies in the right place whichever channel it is.
  if (channel >= 0 || (property.kind == Kind::Scale && line.words.size() == 1))
    return Vec4(Read<float>(line));
  if (IsColor(property)) return Read<Color>(line).ToVector();
  // The z left out here becomes 0; the track still drives it.
  if (property.kind == Kind::Position && line.words.size() == 2) return {Read<Vec2>(line), 0, 0};
  Words words(line);
  Vec4 value(0);
  for (int i = 0; i < property.channels(); ++i) value[i] = Take<float>(words);
  words.Finish();
  return value;
}

bool IsTime(std::string_view word) { return word.ends_with(':'); }

float ReadTime(std::string_view word, const Node& line) {
  const auto time = Read<float>({.words = {std::string(word)}, .place = line.place});
  if (time < 0) line.Fail("a time cannot be negative");
  return time;
}

// Reads "time: value [ease]" as often as it occurs. The time 0 may be left out.
void ReadKeys(const Node& line, int channel, Ease usualEase, Clip::Track& track) {
  static const EnumNames<Ease> kEases = NamesOf(Ease{});
  for (auto word = line.words.begin(); word != line.words.end();) {
    Clip::Key key{.ease = usualEase};
    if (IsTime(*word)) {
      key.time = ReadTime(std::string_view(*word).substr(0, word->size() - 1), line);
      ++word;
    }
    // This holds across calls too, as lines below a track add to the same keys. Since a time left
    // out is 0, only the first key can do without one.
    if (!track.keys.empty() && key.time <= track.keys.back().time) line.Fail("the times of keys must rise");

    const auto next = std::find_if(word, line.words.end(), IsTime);
    Node value{.key = line.key, .words = {word, next}, .place = line.place};
    // The last word is an ease if it bears the name of one. The maximum keeps the index from
    // wrapping below 0 when no value follows the time.
    const auto named = std::ranges::find(kEases, value.Word(std::max<std::size_t>(value.words.size(), 1) - 1),
                                         &EnumNames<Ease>::value_type::first);
    if (named != kEases.end()) {
      key.ease = named->second;
      value.words.pop_back();
    }
    // Nothing lies between two discrete values, so an ease that is written or handed down gives
    // way.
    if (track.property.discrete()) key.ease = Ease::Hold;
    key.value = ReadValue(value, track.property, channel);
    track.keys.push_back(key);
    word = next;
  }
}

Clip::Track ReadTrack(const Node& line, const Scope& outer) {
  Properties options(line);
  const Scope scope = outer.With(options);
  Clip::Track track{{scope.object, scope.optional, {.key = line.key, .place = line.place}}};
  std::string_view rest = line.key;
  track.property = TakeProperty(rest, line);
  track.property.limb = scope.limb;
  // Counts on Kind listing position, rotation and scale before everything else.
  if (!scope.limb.empty() && track.property.kind > Kind::Scale) {
    line.Fail("a limb has only position, rotation and scale");
  }
  // The flag may come from an outer block that also holds discrete tracks, so for these it is
  // dropped and not refused.
  track.relative = scope.relative && !track.property.discrete();
  const int channel = ReadChannel(rest, track.property, line);
  for (int i = 0; i < track.property.channels(); ++i) track.channels[i] = channel < 0 || channel == i;

  ReadKeys(line, channel, scope.ease, track);
  for (const Node* more : options.Rest()) {
    if (!IsTime(more->key) || !more->children.empty()) more->Fail("`{}` has no `{}`", line.key, more->key);
    Node keys{.key = line.key, .words = more->words, .place = more->place};
    // The time was split off as the key of its line. Put back in front, it lets ReadKeys treat the
    // line like the track's own.
    keys.words.insert(keys.words.begin(), more->key);
    ReadKeys(keys, channel, scope.ease, track);
  }
  if (track.keys.empty()) line.Fail("`{}` needs keys, each written `time: value`", line.key);
  return track;
}

Clip::Event ReadEvent(const Node& line, const Scope& scope) {
  if (line.words.size() < 2) line.Fail("write `event time Operation arguments`");
  Properties options(line);
  const bool optional = options.Get("optional", scope.optional);
  options.Finish();
  // From `event 0.5 Play Run` this keeps `Play Run` as a line; the operation is not looked up
  // here.
  const Node binding{
      .key = line.key, .words = {line.words.begin() + 1, line.words.end()}, .place = line.place};
  return {{scope.object, optional, binding}, ReadTime(line.words[0], line)};
}

void ReadBlock(Properties& block, const Scope& outer, Clip& clip) {
  const Scope scope = outer.With(block);
  for (const Node* line : block.Rest()) {
    if (line->key == "object" || line->key == "limb") {
      if (line->words.size() != 1) line->Fail("write `{} Name`", line->key);
      if (!scope.limb.empty()) line->Fail("a limb has only position, rotation and scale");
      // A copy, so that the name reaches the lines below this one but not its neighbours.
      Scope inner = scope;
      if (line->key == "limb") {
        inner.limb = line->words[0];
      } else {
        inner.object += (scope.object.empty() ? "" : "/") + line->words[0];
      }
      Properties lines(*line);
      ReadBlock(lines, inner, clip);
    } else if (line->key == "event") {
      clip.events.push_back(ReadEvent(*line, scope));
    } else {
      clip.tracks.push_back(ReadTrack(*line, scope));
    }
  }
}

}  // namespace

int PropertyName::channels() const {
  if (field) return field->channels;
  return kind == Kind::Size ? 2 : discrete() ? 1 : 3;
}

bool PropertyName::discrete() const {
  return field ? field->isDiscrete : kind == Kind::Active || kind == Kind::Enabled;
}

bool PropertyName::multiplies() const { return kind == Kind::Scale || IsColor(*this); }

// Needs at least one key, and holds the first and last values outside their times. `next` is the
// first key later than `time`, so a key counts from its exact moment and the divisor is above 0.
// The ease is that of the key being approached: from 10 at 0 to 20 at 2, time 0.5 is a quarter of
// the way, which is 12.5 if linear.
Vec4 Clip::Track::Sample(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = *std::prev(next);
  if (next == keys.end()) return last.value;
  return LerpUnclamped(last.value, next->value,
                       Eased(next->ease, (time - last.time) / (next->time - last.time)));
}

std::shared_ptr<Clip> Clip::Load(const Node& declaration) {
  if (declaration.words.size() != 1) declaration.Fail("write `clip Path`");
  auto clip = std::make_shared<Clip>();
  // `Hero/Run` is named `Run`. Without a slash, npos plus 1 wraps to 0 and the whole word stays.
  clip->name = declaration.words[0].substr(declaration.words[0].rfind('/') + 1);
  Properties lines(declaration);
  clip->loop = lines.Get("loop", false);
  const Node* length = lines.Find("length");
  ReadBlock(lines, {}, *clip);

  // Events of the same time keep the order in which they were read.
  std::ranges::stable_sort(clip->events, {}, &Event::time);
  float lastMoment = clip->events.empty() ? 0 : clip->events.back().time;
  for (const Track& track : clip->tracks) lastMoment = std::max(lastMoment, track.keys.back().time);
  clip->length = length ? Read<float>(*length) : lastMoment;
  // Without a written length the two are equal, so `length` is not null when this fails.
  if (clip->length < lastMoment) length->Fail("the clip goes on until {}", lastMoment);
  return clip;
}

Asset<Clip> Clip::Find(std::string_view name) {
  // The name is tried below `Clips/` first, and then as a full path.
  const Asset<Clip> clip = resources().Load<Clip>(Format("Clips/{}", name));
  return clip ? clip : resources().Load<Clip>(name);
}

Asset<Clip> Codec<Asset<Clip>>::Take(Words& words) {
  const std::string& name = words.Next();
  if (name == "none") return nullptr;
  Asset<Clip> clip = Clip::Find(name);
  if (!clip) words.line.Fail("there is no clip `{}`", name);
  return clip;
}

}  // namespace engine
