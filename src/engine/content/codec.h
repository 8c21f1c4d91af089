// How each type of value is read from a content line, and copied into a clone.
#pragma once

#include <span>
#include <unordered_map>
#include <utility>

#include "engine/content/resources.h"

namespace engine {

class Object;

// Where a line is being read. References to objects can be made only inside a template or scene.
struct ReadContext {
  Object* self = nullptr;  // the object that the line belongs to
  Object* root = nullptr;  // the top of its declaration
};

// From the originals of a clone to their copies.
class CloneMap {
 public:
  void Add(const Entity& original, Entity& copy) { copies_[&original] = &copy; }
  // The copy of the handle's target, or null when that is no part of the clone.
  Entity* Find(Entity::Id original) const;
  // Whether Find has been asked about something that no longer exists.
  bool metDeadHandle() const { return metDeadHandle_; }

 private:
  std::unordered_map<const Entity*, Entity*> copies_;
  mutable bool metDeadHandle_ = false;
};

// Hands out the words of a line one by one.
class Words {
 public:
  explicit Words(const Node& line, ReadContext context = {}) : line(line), context(context) {}

  bool done() const { return next_ >= line.words.size(); }
  const std::string& Next() { return line.Word(next_++); }
  // Fails when words are left over.
  void Finish() const;

  const Node& line;
  const ReadContext context;

 private:
  std::size_t next_ = 0;
};

// A codec has either `static V Take(Words&)`, for a value made of words, or
// `static void Read(const Node&, V&, const ReadContext&)`, for one that needs a whole line with its children.
// One whose values hold references also has `static V Clone(const V&, const CloneMap&)`.
template <class V>
struct Codec;

template <class V>
concept MadeOfWords = requires(Words& words) {
  Codec<V>::Take(words);
};

template <class V>
concept HoldsReferences = requires(const V& value, const CloneMap& copies) {
  Codec<V>::Clone(value, copies);
};

template <class V>
void ReadInto(const Node& line, V& value, const ReadContext& context = {}) {
  if constexpr (MadeOfWords<V>) {
    if (!line.children.empty()) line.children[0].Fail("`{}` has no `{}`", line.key, line.children[0].key);
    Words words(line, context);
    value = Codec<V>::Take(words);
    words.Finish();
  } else {
    Codec<V>::Read(line, value, context);
  }
}

template <class V>
V Read(const Node& line, const ReadContext& context = {}) {
  V value{};
  ReadInto(line, value, context);
  return value;
}

template <class V>
V Take(Words& words) {
  return Codec<V>::Take(words);
}

template <class V>
V CloneValue(const V& value, const CloneMap& copies) {
  if constexpr (HoldsReferences<V>) {
    return Codec<V>::Clone(value, copies);
  } else {
    return value;
  }
}

// Gives `value`, or fails on `line` when it lies outside the range.
template <class V>
V Within(const Node& line, std::string_view key, V value, V least, V most) {
  if (!(value >= least && value <= most))
    line.Fail("`{}` must be from {} to {}, not {}", key, least, most, value);
  return value;
}

float TakeWithin(Words& words, float least, float most);

// Reads the children of a line by name and complains of those that nobody asked for.
class Properties {
 public:
  explicit Properties(const Node& line) : line_(line), used_(line.children.size()) {}

  const Node* Find(std::string_view key);
  template <class V>
  V Get(std::string_view key, V fallback) {
    const Node* found = Find(key);
    return found ? Read<V>(*found) : fallback;
  }
  template <class V>
  V Require(std::string_view key) {
    const Node* found = Find(key);
    if (!found) line_.Fail("`{}` needs `{}`", line_.key, key);
    return Read<V>(*found);
  }
  template <class V>
  V GetWithin(std::string_view key, V fallback, std::type_identity_t<V> least, std::type_identity_t<V> most) {
    const Node* found = Find(key);
    return found ? Within(*found, key, Read<V>(*found), least, most) : fallback;
  }
  // Hands the words of a property to `take`, which must use them all. False when it is not there.
  template <class Taker>
  bool With(std::string_view key, Taker&& take) {
    const Node* found = Find(key);
    if (!found) return false;
    Properties(*found).Finish();
    Words words(*found);
    take(words);
    words.Finish();
    return true;
  }
  // The children not asked for so far, in order.
  std::vector<const Node*> Rest() const;
  // Fails on the first of them.
  void Finish() const;

 private:
  const Node& line_;
  std::vector<bool> used_;
};

template <>
struct Codec<bool> {
  static bool Take(Words& words);
};
template <>
struct Codec<int> {
  static int Take(Words& words);
};
template <>
struct Codec<float> {
  static float Take(Words& words);
};
template <>
struct Codec<std::string> {
  static std::string Take(Words& words) { return words.Next(); }
};
template <>
struct Codec<Color> {
  static Color Take(Words& words) { return resources().ReadColor(words.Next(), words.line); }
};

template <glm::length_t N>
struct Codec<glm::vec<N, float>> {
  static glm::vec<N, float> Take(Words& words) {
    glm::vec<N, float> value;
    for (glm::length_t i = 0; i < N; ++i) value[i] = Codec<float>::Take(words);
    return value;
  }
};

// An enumeration is written by name. Give it its names beside its declaration:
//   inline EnumNames<Side> NamesOf(Side) { return {{"Left", Side::Left}, {"Right", Side::Right}}; }
template <class E>
using EnumNames = std::vector<std::pair<std::string_view, E>>;

template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
  static E Take(Words& words) {
    static const EnumNames<E> names = NamesOf(E{});
    const std::string& word = words.Next();
    std::string choices;
    for (const auto& [name, value] : names) {
      if (name == word) return value;
    }
    for (const auto& [name, value] : names) choices.append(" ").append(name);
    words.line.Fail("`{}` is none of:{}", word, choices);
  }
};

template <class T>
struct Codec<Asset<T>> {
  static Asset<T> Take(Words& words) {
    const std::string& path = words.Next();
    return path == "none" ? nullptr : resources().Require<T>(path, words.line);
  }
};

// A list: values on the line itself, or one `item` line for each.
template <class V>
struct Codec<std::vector<V>> {
  static void Read(const Node& line, std::vector<V>& list, const ReadContext& context) {
    list.clear();
    Words words(line, context);
    if constexpr (MadeOfWords<V>) {
      while (!words.done()) list.push_back(Codec<V>::Take(words));
    }
    words.Finish();
    for (const Node& item : line.children) {
      if (item.key != "item") item.Fail("`{}` is a list of `item` lines", line.key);
      list.push_back(engine::Read<V>(item, context));
    }
  }
  static std::vector<V> Clone(const std::vector<V>& list, const CloneMap& copies) {
    std::vector<V> copy;
    copy.reserve(list.size());
    for (const V& value : list) copy.push_back(CloneValue(value, copies));
    return copy;
  }
};

}  // namespace engine
