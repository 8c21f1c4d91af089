// A label that shows its text unfiltered and tells when it is set, even through a Label.
#pragma once

#include <functional>
#include <optional>

#include "services/widgets/font_pro.h"

class FontUI : public engine::Label, public LanguageNeutral {
 public:
  static void Describe(engine::Type<FontUI>& type) { type.Base<Label>(); }

  // Runs while the label still has its former text.
  std::function<void()> callbackWhenSetText;

 private:
  // The first text in another language brings back the sizes that the label had at its first such text.
  void OnSetText() override;

  struct Sizes {
    float font;
    float minimum;
  };
  std::optional<Sizes> original_;
  LanguageType langType_ = LanguageType::English;
};
