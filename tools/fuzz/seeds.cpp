// fuzz_seeds DIR: writes the fuzzers' first inputs, made from the game's own saves and shipped files, into
// DIR/save, DIR/ladder, DIR/preferences, DIR/texts and DIR/content.

#include <cstdio>
#include <fstream>
#include <sstream>

#include "data/save/json_converter.h"
#include "data/save/profile_json.h"
#include "data/save/save_data_manager.h"
#include "engine/host/assets_folder.h"
#include "engine/host/encrypted_storage.h"
#include "fuzz/fuzz_run.h"
#include "meta/ranking/sim_ladder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Makes the parent folders first, so a caller can name a file in a folder that does not exist yet.
void Write(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// A game some way in: buildings up, items on the board, heroes, loot and counters.
UserProfile PlayedProfile() {
  UserProfile profile = SaveDataManager::CreateNewProfile();
  profile.playerName = "Hafen";
  profile.userLevel = 7;
  profile.introStep = 25;
  profile.userCoin = 12345;
  profile.userGem = 67;
  profile.normalBox = 3;
  for (int x = 0; x < 4; ++x) {
    // Items 10011, 10021, 10031 and 10041 lie side by side in row 1, and the next line marks the
    // same four as unlocked.
    profile.gridMap[ItemKeys::ConvertVectorToPositionKey({x, 1})] = 10011 + 10 * x;
    profile.unlockedMap[10011 + 10 * x] = 1;
  }
  profile.heroStatusMap[ItemType::Castle] = GameItemStatus(3, ItemType::Castle);
  profile.templootMap[10021] = 4;
  profile.defencePosKeyMap = {1001, 1002};
  // This is 3/8, which a float holds without rounding.
  profile.nextUnlockMerge = 0.375f;
  profile.mySimRanking.score = 420;
  return profile;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  // An error logged while the seeds are made aborts the program, since this run keeps the default
  // of FuzzRun.
  FuzzRun run;

  const std::string saveName(SaveDataManager::kFileName);
  const EncryptedStorage saves(ProductSettings::kSavePassword);
  // Each profile is written twice: as plain text, which the save fuzzer seals itself, and sealed,
  // which it takes as the file. Mutations of the first reach the JSON reader, those of the second
  // the unsealing.
  for (const auto& [name, profile] :
       {std::pair{"new", SaveDataManager::CreateNewProfile()}, std::pair{"played", PlayedProfile()}}) {
    const std::string text = ProfileToJson(profile).Dump();
    Write(out / "save" / name, text);
    // The file name and the password must be those that the save fuzzer reads with, because the
    // name goes into the sealing too.
    Write(out / "save" / (std::string(name) + ".sealed"), saves.Encrypt(saveName, text));
  }

  const std::string ladderText = MyJsonConverter::ListToJsonArray(SimLadder::RandomNewSimRanking()).Dump();
  Write(out / "ladder" / "new", ladderText);
  Write(out / "ladder" / "new.sealed", EncryptedStorage(ProductSettings::kRankingPassword)
                                           .Encrypt(std::string(SimLadder::kFileName), ladderText));

  Preferences preferences(run.files());
  // The value is the key's length less 7, so the seed holds both signs: "Music" gives -2,
  // "Language" 1 and "SettingQuality" 7. The length becomes an int before the subtraction, which
  // would otherwise wrap round for the short keys.
  for (const char* key : {"isFirstLaunch", "SettingQuality", "Music", "Sound", "Language"})
    preferences.Set(key, static_cast<int>(std::string_view(key).size()) - 7);
  preferences.Save();
  Write(out / "preferences" / "settings", run.files().Read("preferences").value_or(""));

  // Text files run long: a few dozen lines make an input that mutations still reach the whole of.
  constexpr int kLinesEach = 40;
  for (const auto& entry : fs::recursive_directory_iterator(AssetsFolder())) {
    const fs::path& file = entry.path();
    const std::string stem = file.lexically_relative(AssetsFolder()).generic_string();
    std::string flat = stem;
    // With the slashes gone, a file from a nested folder lands directly in the seed folder:
    // "a/b.txt" becomes "a_b.txt".
    std::ranges::replace(flat, '/', '_');
    if (file.extension() == ".hf") Write(out / "content" / flat, ReadFile(file));
    if (file.extension() != ".txt") continue;
    std::istringstream lines(ReadFile(file));
    std::string piece;
    int count = 0, part = 0;
    for (std::string line; std::getline(lines, line);) {
      piece += line + '\n';
      // Parts count from 1, and the exchange hands over the piece and leaves it empty for the
      // next. A file of 100 lines gives two parts of 40 here and a third of 20 after the loop; one
      // of 80 gives just two, as nothing is left over.
      if (++count % kLinesEach == 0)
        Write(out / "texts" / Format("{}.{}", flat, ++part), std::exchange(piece, {}));
    }
    if (!piece.empty()) Write(out / "texts" / Format("{}.{}", flat, ++part), piece);
  }
  return 0;
}
