/*
 * Resets the label's sizes when the language has changed since its last text, then runs the
 * callback.
 */
#include "services/widgets/font_ui.h"

#include <cmath>
#include <utility>

#include "services/texts/game_language_manager.h"

void FontUI::OnSetText() {
  const LanguageType language = GameLanguageManager::CurrentLanguage();
  if (std::exchange(langType_, language) != language) {
    // Recorded once and without fractions: 24.6 is kept as 24.
    if (!original_) original_ = Sizes{std::trunc(fontSize), std::trunc(minFontSize)};
    fontSize = original_->font;
    minFontSize = original_->minimum;
  }
  // A copy, since the callback may replace itself.
  if (const auto callback = callbackWhenSetText) callback();
}
