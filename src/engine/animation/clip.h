// A clip: keyframe tracks and timed events, played by a ClipPlayer or an Animator. See docs/animation.md.
#pragma once

#include "engine/animation/ease.h"

namespace engine {

struct ComponentType;
struct FieldInfo;

// A value of an object, a component or a limb that clips can move. It has up to four channels.
struct PropertyName {
  enum class Kind { Position, Rotation, Scale, Size, Active, Enabled, Field };

  int channels() const;
  bool discrete() const;
  // Whether a relative track multiplies the rest value instead of adding to it.
  bool multiplies() const;

  Kind kind = Kind::Position;
  std::string limb;  // empty for the object itself
  const ComponentType* component = nullptr;
  const FieldInfo* field = nullptr;

  bool operator==(const PropertyName&) const = default;
};

struct Clip {
  static constexpr std::string_view kKind = "clip";
  static std::shared_ptr<Clip> Load(const Node& declaration);
  // By its path, with or without the leading "Clips/"; none when there is no such clip.
  static Asset<Clip> Find(std::string_view name);

  struct Key {
    float time = 0;
    Vec4 value{0};
    Ease ease = Ease::Linear;  // of the way to this key
  };
  // What tracks and events have in common.
  struct Target {
    std::string object;     // below the one that plays; empty for that one
    bool optional = false;  // skipped, instead of an error, where it finds nothing to act on
    Node line;
  };
  struct Track : Target {
    Vec4 Sample(float time) const;

    PropertyName property;
    glm::bvec4 channels{false};
    bool relative = false;
    std::vector<Key> keys;  // at least one, by rising time
  };
  struct Event : Target {
    float time = 0;  // its line holds the binding alone
  };

  std::string name;  // the last part of its path
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<Event> events;  // by time
};

template <>
struct Codec<Asset<Clip>> {
  static Asset<Clip> Take(Words& words);
};

}  // namespace engine
