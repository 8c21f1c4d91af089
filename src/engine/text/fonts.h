// The font files: which face shows a word, how its letters join, and their outlines. Lengths are in ems.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/core/contours.h"
#include "engine/core/run_state.h"
#include "engine/text/glyph.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

struct ShapedGlyph {
  GlyphId id;
  int character = 0;  // the first of those that it belongs to
  Vec2 offset{0};
  float advance = 0;
};

// A file is opened when first needed; that throws if it has gone since the build.
class Fonts {
 public:
  Fonts() = default;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts();

  const std::string& language() const { return language_; }
  unsigned languageRevision() const { return languageRevision_; }
  void SetLanguage(std::string_view tag);
  // For a text in a language of its own, such as a language's name in a list of them: the revision stays,
  // since the texts' language does. Gives back the tag that it replaced.
  std::string BorrowLanguage(std::string_view tag);

  // Whether the face's file has been opened, which costs its memory.
  bool IsOpen(Typeface face) const { return faces_[static_cast<int>(face)] != nullptr; }

  // The first face that has all of the characters.
  std::optional<Typeface> FaceFor(std::u32string_view characters);
  // One for each character, and the same for a whole word where it can be. Both fill a vector in place, so
  // that laying out the same kind of text again finds its memory there.
  void ChooseFaces(std::u32string_view text, std::vector<Typeface>& faces);
  // The glyphs of one line, from left to right.
  void Shape(std::u32string_view line, std::span<const Typeface> faces, bool rightToLeft,
             std::vector<ShapedGlyph>& shaped);

  // What a glyph covers, from its origin on the baseline.
  Rect InkOf(GlyphId glyph);
  // Multiplied by `scale`, with y up.
  Contours ContoursOf(GlyphId glyph, float scale);

 private:
  void UseLanguage(std::string_view tag);
  FT_FaceRec_* Open(Typeface face);
  bool Has(Typeface face, std::u32string_view characters);

  std::string language_ = "en";
  unsigned languageRevision_ = 0;
  Typeface regionalFace_ = Typeface::SimplifiedChinese;
  FT_LibraryRec_* library_ = nullptr;
  std::array<FT_FaceRec_*, static_cast<int>(Typeface::TraditionalChinese) + 1> faces_{};
  std::unordered_map<std::uint32_t, Rect> inks_;
  std::vector<std::uint32_t> line_;  // as the shaper takes it
};

inline Fonts& fonts() { return RunState<Fonts>(); }

}  // namespace engine
