/*
 * Turns the words and children of a content line into checked values and reports failures on the
 * line at fault. Words moves on with each value taken and Properties ticks off each name looked
 * up, so Finish belongs after all the reading, when whatever is left over is an error.
 */
#include "engine/content/codec.h"

#include "engine/content/expression.h"

namespace engine {

Entity* CloneMap::Find(Entity::Id original) const {
  const Entity* target = Entity::Find(original);
  // A default id does not count as dead. Either way a null target matches no entry, since the keys
  // are addresses of real entities.
  if (!target && original != Entity::Id{}) metDeadHandle_ = true;
  const auto found = copies_.find(target);
  return found == copies_.end() ? nullptr : found->second;
}

void Words::Finish() const {
  if (!done()) line.Fail("`{}` has a value too many: `{}`", line.key, line.words[next_]);
}

float TakeWithin(Words& words, float least, float most) {
  return Within(words.line, words.line.key, Take<float>(words), least, most);
}

const Node* Properties::Find(std::string_view key) {
  for (std::size_t i = 0; i < used_.size(); ++i) {
    // Ticks off every child with this key, so Rest returns none of them.
    if (line_.children[i].key == key) used_[i] = true;
  }
  return line_.Find(key);
}

std::vector<const Node*> Properties::Rest() const {
  std::vector<const Node*> rest;
  for (std::size_t i = 0; i < used_.size(); ++i) {
    if (!used_[i]) rest.push_back(&line_.children[i]);
  }
  return rest;
}

void Properties::Finish() const {
  for (const Node* unknown : Rest()) unknown->Fail("`{}` has no `{}`", line_.key, unknown->key);
}

bool Codec<bool>::Take(Words& words) {
  const std::string& word = words.Next();
  if (word == "true" || word == "1") return true;
  if (word == "false" || word == "0") return false;
  words.line.Fail("`{}` is neither true nor false", word);
}

int Codec<int>::Take(Words& words) {
  const std::string& word = words.Next();
  const auto number = ParseNumber(word);
  // Checked before the cast, which is undefined out of range: 2.5 fails the first comparison,
  // 3000000000 the second.
  if (!number || *number != std::floor(*number) || std::abs(*number) > std::numeric_limits<int>::max()) {
    words.line.Fail("`{}` is not a whole number", word);
  }
  return static_cast<int>(*number);
}

float Codec<float>::Take(Words& words) {
  const std::string& word = words.Next();
  const auto number = ParseNumber(word);
  if (!number || std::abs(*number) > std::numeric_limits<float>::max()) {
    words.line.Fail("`{}` is not a number", word);
  }
  return static_cast<float>(*number);
}

}  // namespace engine
