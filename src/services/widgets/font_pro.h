// The label of every screen of the game. Its lines break only at <br> and at its edge.
#pragma once

#include "data/vocabulary/enums.h"
#include "engine/text/unicode.h"
#include "engine/ui/label.h"

// Every language is drawn as it is written and at the same size.
struct LanguageNeutral {
  static std::string GlobalTextHandling(std::string text) { return text; }
  static float GetLangSizeScale(LanguageType) { return 1; }
};

class FontPro : public engine::Label, public LanguageNeutral {
 public:
  static void Describe(engine::Type<FontPro>& type) { type.Base<Label>(); }

  // Hides Label::SetText on purpose: a text that is set through a Label stays as it is.
  void SetText(std::string_view text) { Label::SetText(adjustText(text)); }
  static std::string adjustText(std::string_view text) { return engine::RemoveInvisible(text); }

  // Whether it has only unaccented Latin letters, digits, blanks and the signs of a formula.
  static bool IsEnglish(std::string_view text) {
    return text.find_first_not_of(
               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,-/:;<=+%(){}[]\\") ==
           text.npos;
  }
};
