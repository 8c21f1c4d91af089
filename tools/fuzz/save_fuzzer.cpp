// The saved game as the game reads it at launch: file bytes to profile.
//
// An input that begins as a stored file does is taken as the file itself. Any other is taken as the text that
// a file holds and is sealed first, since almost no change to sealed bytes gets past the seal.

#include "data/save/profile_json.h"
#include "data/save/save_data_manager.h"
#include "engine/content/resources.h"
#include "engine/scene/world.h"
#include "fuzz/fuzz_run.h"

using namespace engine;

namespace {

const std::string kFile(SaveDataManager::kFileName);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRun run;
  const std::string bytes = SealedFileBytes(AsText(data, size), kFile, ProductSettings::kSavePassword);
  run.files().WriteAndSync(kFile, bytes);

  RegisterComponents<SaveDataManager>();
  resources().AddContent("fuzz.hf", "template Saves\n  SaveDataManager\n");
  Instantiate("Saves");
  SaveDataManager::LoadUserProfile_Locally();

  if (!SaveDataManager::HasProfile()) {
    // Refused: it must be kept, byte for byte, and the name left free for a new game.
    if (run.files().Read(kFile + ".unreadable-1") != bytes || run.files().Exists(kFile))
      Defect("a refused save was not kept aside whole");
    return 0;
  }
  // Compared in the saved form, where a float that is not a number equals itself.
  const std::string loaded = ProfileToJson(SaveDataManager::GetProfile()).Dump();
  SaveDataManager::SaveUserProfile_Locally();
  SaveDataManager::LoadUserProfile_Locally();
  if (!SaveDataManager::HasProfile() || ProfileToJson(SaveDataManager::GetProfile()).Dump() != loaded)
    Defect("the profile did not come back from its own save");
  return 0;
}
