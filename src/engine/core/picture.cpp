/*
 * Writes the pixels as a PNG, whose alpha is straight, by undoing the premultiplication in a copy.
 */
#include "engine/core/picture.h"

#include <stb_image_write.h>

#include <fstream>

#include "engine/core/format.h"

namespace engine {

void Picture::WritePng(const std::filesystem::path& file) const {
  std::vector<Color32> straight = pixels;
  for (Color32& pixel : straight) {
    // Zero alpha would divide by zero, and full alpha changes nothing. In between, a red of 128 at
    // alpha 128 becomes 255.
    if (pixel.a == 0 || pixel.a == 255) continue;
    const Color color = pixel.ToColor();
    pixel = Color32::From((color * (1 / color.a)).WithAlpha(color.a));
  }
  std::ofstream out(file, std::ios::binary);
  const auto append = [](void* stream, void* bytes, int size) {
    static_cast<std::ofstream*>(stream)->write(static_cast<const char*>(bytes), size);
  };
  const bool encoded =
      stbi_write_png_to_func(append, &out, width, height, 4, straight.data(), width * 4) != 0;
  // Closing flushes the buffer, so a failed last write shows in the check below.
  out.close();
  if (!encoded || !out) throw std::runtime_error(Format("cannot write {}", file.string()));
}

}  // namespace engine
