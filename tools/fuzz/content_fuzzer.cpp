// A content file as the resource store reads it, with every resource in it loaded, every scene built and
// every component validated, as the content check does. Faults in the file are expected; the sanitizers and a
// crash tell of faults in the readers.

#include "app/game_components.h"
#include "engine/content/resources.h"
#include "engine/content_check.h"
#include "fuzz/fuzz_run.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The components of bad content log errors as they are built: those are the content's faults.
  FuzzRun run(false);
  RegisterGameComponents();
  try {
    resources().AddContent("fuzz.hf", AsText(data, size));
  } catch (const ContentError&) {
    return 0;
  }
  CheckContent();
  return 0;
}
