// The idle labels of a pool of floating numbers, oldest first: the screen's pool and the world's share them.
#pragma once

#include <algorithm>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/flat/sprite.h"
#include "engine/scene/component.h"

// Labels are never made or destroyed while a pool runs: with every label showing, a further number is
// dropped.
template <class Label>
class IdleLabels {
 public:
  template <class Pool>
  void Adopt(const std::vector<engine::Ref<Label>>& labels, Pool* pool) {
    for (const engine::Ref<Label>& label : labels) {
      if (!label) continue;
      label->pool = pool;
      label->object().SetActive(false);
      queue_.push_back(label);
    }
  }

  // The oldest idle label, dressed with the text, colour and icon (none hides it), or none when all show.
  Label* Take(std::string_view text, engine::Color color, const engine::Asset<engine::Sprite>& icon) {
    // A label that was destroyed with its object has no turn to wait for.
    while (!queue_.empty() && !queue_.front()) queue_.pop_front();
    if (queue_.empty()) return nullptr;
    Label& shown = *queue_.front();
    queue_.pop_front();
    if (shown.icon) {
      shown.icon->sprite = icon;
      shown.icon->object().SetActive(static_cast<bool>(icon));
    }
    if (shown.label) {
      shown.label->SetText(text);
      shown.label->color = color;
    }
    return &shown;
  }

  void Return(Label& label) {
    if (std::ranges::find(queue_, engine::Ref<Label>(&label)) == queue_.end()) queue_.push_back(&label);
  }

 private:
  std::deque<engine::Ref<Label>> queue_;
};
