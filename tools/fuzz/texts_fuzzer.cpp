// A text catalogue file, and each of its texts as labels read it.

#include "engine/text/line_breaks.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/text/unicode.h"
#include "fuzz/fuzz_run.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/translations.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TextMap texts;
  GameLanguageManager::AddIntoTextMap(texts, AsText(data, size));
  for (const auto& [id, text] : texts) {
    // The results of these calls are dropped: they run so that a crash or a sanitizer can show a
    // fault.
    Translations::MarksOf(text);
    ParseRichText(text);
    const std::string plain = PlainText(text);
    FindLineBreaks(DecodeUtf8(plain), "en");
    ToUpper(text);
    CharacterCount(text);
    FirstCharacters(text, 8);
  }
  // The same map stands on both sides, so whatever the input held, a fault reported here comes
  // from the comparison and not from the texts.
  if (!Translations::Faults(texts, texts).empty()) Defect("a catalogue differs from itself");
  return 0;
}
