// The stored preferences: whatever the file holds, the settings read from it come back from their own save.

#include "fuzz/fuzz_run.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryFiles files;
  files.WriteAndSync("preferences", AsText(data, size));
  Preferences read(files);
  read.Set("fuzz", 1);
  read.Save();
  const Preferences again(files);
  if (!again.Has("fuzz")) Defect("a setting was not saved");
  if (files.Read("preferences")->size() > size + 16) Defect("the settings grew in their own save");
  Preferences third(files);
  third.Set("fuzz", 2);
  third.Save();
  if (Preferences(files).Get("fuzz") != 2) Defect("a changed setting was not saved");
  return 0;
}
