// A block of pixels in memory: a screenshot, or a sprite on its way to the graphics device.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;  // rows from the top, alpha premultiplied

  Picture() = default;
  Picture(int width, int height, Color32 fill = {})
      : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

  Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  // Throws when the file cannot be written.
  void WritePng(const std::filesystem::path& file) const;
};

}  // namespace engine
