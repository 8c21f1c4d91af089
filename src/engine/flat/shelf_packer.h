// Finds room for rectangles on a square page, in rows of like heights.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class ShelfPacker {
 public:
  explicit ShelfPacker(int side) : side_(side) {}

  // The corner of its place; none when the page has no room for it.
  std::optional<glm::ivec2> Place(const glm::ivec2& size) {
    const int height = std::min((size.y + 7) / 8 * 8, side_ - filled_);
    const bool mayOpen = height >= size.y && size.x <= side_;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
      const bool wasteful = mayOpen && shelf.height > height * 4 / 3;
      if (shelf.height < size.y || shelf.used + size.x > side_ || wasteful) continue;
      if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best && !mayOpen) return std::nullopt;
    if (!best) {
      best = &shelves_.emplace_back(Shelf{filled_, height});
      filled_ += height;
    }
    best->used += size.x;
    return glm::ivec2(best->used - size.x, best->top);
  }

 private:
  struct Shelf {
    int top = 0, height = 0, used = 0;
  };

  int side_;
  int filled_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace engine
