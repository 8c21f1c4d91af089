/*
 * Turns characters into positioned glyphs and outlines, through FreeType faces opened on demand.
 * ChooseFaces gives one face for each character, and Shape needs that list beside the same
 * characters. The glyph ids that come out of Shape are what InkOf and ContoursOf take. The
 * language tag and the regional face change together and steer both the choice of faces and the
 * shaping. All measures are read at one nominal size and divided by it, which gives ems.
 */
#include "engine/text/fonts.h"

#include <font_files.h>
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <raqm.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "engine/core/format.h"

namespace engine {
namespace {

// Faces are set to one large size without hinting, so that shapes and advances scale freely.
constexpr int kNominalSize = 1024 * 64;
// Shaping, ink boxes and outlines load glyphs with the same flags, so that advances agree with the
// shapes drawn.
constexpr int kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
constexpr float kDisplayTracking = 0.02f;  // makes room for the thickening

struct FontFile {
  const char* path;
  int index = 0;
};
// Indexed by the value of Typeface, so the order must follow that enum: the four CJK entries are
// Japanese, Korean, Simplified and Traditional Chinese within one file.
constexpr FontFile kFiles[] = {{FONT_FILE_DISPLAY}, {FONT_FILE_SANS},   {FONT_FILE_PICTOGRAPHS},
                               {FONT_FILE_SYMBOLS}, {FONT_FILE_THAI},   {FONT_FILE_ARABIC},
                               {FONT_FILE_CJK, 0},  {FONT_FILE_CJK, 1}, {FONT_FILE_CJK, 2},
                               {FONT_FILE_CJK, 3}};

UScriptCode ScriptOf(char32_t character) {
  UErrorCode status = U_ZERO_ERROR;
  return uscript_getScript(character, &status);
}

bool IsIgnorable(char32_t character) {
  return u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}
bool IsAttached(char32_t character) {
  return (U_GET_GC_MASK(character) & U_GC_M_MASK) || IsIgnorable(character);
}

// A word is a run of letters of one script; anything else stands alone with its marks.
std::size_t WordLength(std::u32string_view text) {
  // The text must not be empty. "Hi 12" splits into "Hi", " ", "1" and "2", since digits are not
  // letters.
  const bool letters = u_isalpha(text[0]);
  const UScriptCode script = ScriptOf(text[0]);
  std::size_t length = 1;
  while (length < text.size() && (IsAttached(text[length]) ||
                                  (letters && u_isalpha(text[length]) && ScriptOf(text[length]) == script))) {
    ++length;
  }
  return length;
}

}  // namespace

Fonts::~Fonts() {
  // This also closes the faces that were opened from the library.
  if (library_) FT_Done_FreeType(library_);
}

void Fonts::SetLanguage(std::string_view tag) {
  if (tag == language_) return;
  UseLanguage(tag);
  ++languageRevision_;
}

// The caller restores the language by passing the returned tag back in, as TextLayout::Set does
// when it ends.
std::string Fonts::BorrowLanguage(std::string_view tag) {
  std::string replaced = language_;
  UseLanguage(tag);
  return replaced;
}

void Fonts::UseLanguage(std::string_view tag) {
  language_ = tag;
  // "zh-Hant-HK" matches by its beginning, the other two only as a whole. Tags that match nothing
  // here, "en" among them, get the Simplified Chinese face.
  const bool traditional = tag.starts_with("zh-Hant") || tag == "zh-TW" || tag == "zh-HK";
  regionalFace_ = tag.starts_with("ja")   ? Typeface::Japanese
                  : tag.starts_with("ko") ? Typeface::Korean
                  : traditional           ? Typeface::TraditionalChinese
                                          : Typeface::SimplifiedChinese;
}

FT_Face Fonts::Open(Typeface face) {
  // A reference to the slot, so that FT_New_Face stores the face where the next call finds it.
  FT_Face& opened = faces_[static_cast<int>(face)];
  if (opened) return opened;
  const FontFile& file = kFiles[static_cast<int>(face)];
  if ((!library_ && FT_Init_FreeType(&library_) != 0) ||
      FT_New_Face(library_, file.path, file.index, &opened) != 0) {
    throw std::runtime_error(Format("the font {} cannot be read", file.path));
  }
  // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel, so one em spans kNominalSize
  // units of FreeType's metrics. The divisions further down rely on it.
  FT_Set_Char_Size(opened, kNominalSize, kNominalSize, 72, 72);
  return opened;
}

// Opens the face's file to look. Ignorable characters such as joiners count as present, or one
// without a glyph would rule out a face that has all the letters.
bool Fonts::Has(Typeface face, std::u32string_view characters) {
  return std::ranges::all_of(
      characters, [&](char32_t c) { return FT_Get_Char_Index(Open(face), c) != 0 || IsIgnorable(c); });
}

std::optional<Typeface> Fonts::FaceFor(std::u32string_view characters) {
  if (characters.empty()) return Typeface::Display;
  // A script with a face of its own goes straight to it, which leaves the other files shut.
  const char32_t first = characters[0];
  // Judged by the first character alone: with "ja" set, U+4E00 tries the Japanese face first,
  // while U+0E01 tries Thai, which the list below does not otherwise contain.
  const Typeface likely = first >= 0x600 && first < 0x700   ? Typeface::Arabic
                          : first >= 0xe00 && first < 0xe80 ? Typeface::Thai
                          : first >= 0x2e80                 ? regionalFace_
                                                            : Typeface::Display;
  for (const Typeface face : {likely, Typeface::Display, Typeface::Sans, Typeface::Pictographs,
                              Typeface::Symbols, regionalFace_, Typeface::Arabic}) {
    if (Has(face, characters)) return face;
  }
  return std::nullopt;
}

void Fonts::ChooseFaces(std::u32string_view text, std::vector<Typeface>& faces) {
  faces.clear();
  // Each pass adds exactly one face per character of the word, and a word has at least one
  // character, so the loop ends with both sizes equal.
  while (faces.size() < text.size()) {
    const std::u32string_view rest = text.substr(faces.size());
    const std::u32string_view word = rest.substr(0, WordLength(rest));
    if (word == U" " && !faces.empty() && faces.back() != Typeface::Pictographs && Has(faces.back(), word)) {
      faces.push_back(faces.back());  // every change of face costs the shaper a fresh start
    } else if (const auto face = FaceFor(word)) {
      faces.insert(faces.end(), word.size(), *face);
    } else {
      // No single face has the whole word, so its characters are settled one by one and may
      // differ. Those that no face has fall to Sans.
      for (const char32_t& c : word) faces.push_back(FaceFor({&c, 1}).value_or(Typeface::Sans));
    }
  }
}

void Fonts::Shape(std::u32string_view line, std::span<const Typeface> faces, bool rightToLeft,
                  std::vector<ShapedGlyph>& shaped) {
  shaped.clear();
  if (line.empty()) return;
  const std::unique_ptr<raqm_t, decltype(&raqm_destroy)> shaper(raqm_create(), raqm_destroy);
  // Copied because the shaper takes 32-bit integers, which are a different type from char32_t.
  line_.assign(line.begin(), line.end());
  raqm_set_text(shaper.get(), line_.data(), line_.size());
  raqm_set_par_direction(shaper.get(), rightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
  raqm_set_language(shaper.get(), language_.c_str(), 0, line.size());
  raqm_set_freetype_load_flags(shaper.get(), kLoadFlags);
  // No font features are set: libraqm 0.7 never frees them, which would leak with every line.
  for (std::size_t i = 0; i < line.size(); ++i)
    raqm_set_freetype_face_range(shaper.get(), Open(faces[i]), i, 1);
  if (!raqm_layout(shaper.get())) throw std::runtime_error("a text could not be shaped");

  std::size_t count = 0;
  const raqm_glyph_t* glyphs = raqm_get_glyphs(shaper.get(), &count);
  shaped.reserve(count);
  for (const raqm_glyph_t& glyph : std::span(glyphs, count)) {
    // The cluster is the index in the line of the glyph's first character, so it also finds the
    // face that was set for it.
    const Typeface face = faces[glyph.cluster];
    // Glyphs without an advance, such as combining marks, get no tracking, which would push the
    // following letters away.
    const float tracking = face == Typeface::Display && glyph.x_advance != 0 ? kDisplayTracking : 0;
    // Half of the tracking goes before the glyph and half after. A Display glyph that advances
    // 32768 units gets 0.5 + 0.02 = 0.52 em and is moved right by 0.01.
    shaped.push_back(
        {.id = {face, static_cast<std::uint16_t>(glyph.index)},
         .character = static_cast<int>(glyph.cluster),
         .offset = Vec2(glyph.x_offset, glyph.y_offset) / float{kNominalSize} + Vec2(tracking / 2, 0),
         .advance = glyph.x_advance / float{kNominalSize} + tracking});
  }
}

Rect Fonts::InkOf(GlyphId glyph) {
  if (const auto known = inks_.find(glyph.key()); known != inks_.end()) return known->second;
  const FT_Face face = Open(glyph.face);
  FT_BBox box{};
  // The box encloses the control points too, so it can be larger than the curves. A glyph that
  // fails to load keeps the zero box, which is remembered like any other.
  if (FT_Load_Glyph(face, glyph.index, kLoadFlags) == 0) FT_Outline_Get_CBox(&face->glyph->outline, &box);
  return inks_[glyph.key()] = {Vec2(box.xMin, box.yMin) / float{kNominalSize},
                               Vec2(box.xMax, box.yMax) / float{kNominalSize}};
}

Contours Fonts::ContoursOf(GlyphId glyph, float scale) {
  struct Reader {
    Contours contours;
    float scale;
    static Reader& Of(void* user) { return *static_cast<Reader*>(user); }
  };
  using Point = const FT_Vector*;
  static constexpr auto at = [](Point point, void* user) {
    return Vec2(point->x, point->y) * Reader::Of(user).scale;
  };
  // FreeType calls these for each piece of the outline and passes the Reader through as `user`.
  // Returning 0 tells it to go on; another value would end the walk.
  static constexpr FT_Outline_Funcs kSteps{
      .move_to =
          [](Point end, void* user) {
            Reader::Of(user).contours.MoveTo(at(end, user));
            return 0;
          },
      .line_to =
          [](Point end, void* user) {
            Reader::Of(user).contours.LineTo(at(end, user));
            return 0;
          },
      .conic_to =
          [](Point control, Point end, void* user) {
            Reader::Of(user).contours.CurveTo(at(control, user), at(end, user));
            return 0;
          },
      .cubic_to =
          [](Point first, Point second, Point end, void* user) {
            Reader::Of(user).contours.CurveTo(at(first, user), at(second, user), at(end, user));
            return 0;
          },
  };
  // From nominal units straight to the caller's: with a scale of 40, a coordinate of 32768 becomes
  // 20.
  Reader reader{.scale = scale / kNominalSize};
  const FT_Face face = Open(glyph.face);
  // If the glyph cannot be loaded, the contours stay empty.
  if (FT_Load_Glyph(face, glyph.index, kLoadFlags) == 0)
    FT_Outline_Decompose(&face->glyph->outline, &kSteps, &reader);
  // A member of a local is not moved on return by itself, so without std::move the contours would
  // be copied.
  return std::move(reader.contours);
}

}  // namespace engine
