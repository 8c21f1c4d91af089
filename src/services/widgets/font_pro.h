// The label of every screen of the game. Its lines break only at <br> and at its edge.
#pragma once

#include "engine/text/unicode.h"
#include "engine/ui/label.h"

class FontPro : public engine::Label {
 public:
  static void Describe(engine::Type<FontPro>& type) { type.Base<Label>(); }

  // Hides Label::SetText on purpose: a text that is set through a Label stays as it is.
  void SetText(std::string_view text) { Label::SetText(adjustText(text)); }
  static std::string adjustText(std::string_view text) { return engine::RemoveInvisible(text); }
};
