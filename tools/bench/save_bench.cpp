// What saving a late game costs: the work of the processor, and apart from it the wait for the disk.

#include <benchmark/benchmark.h>

#include "common/scripted_run.h"
#include "common/temporary_folder.h"
#include "data/game_now.h"
#include "data/save/profile_json.h"
#include "data/save/save_data_manager.h"
#include "engine/host/encrypted_storage.h"

using namespace engine;

namespace {

// More than a player can have raised.
constexpr int kBoardSide = 15;

// A full board, with every item discovered and every counter in use.
UserProfile LateGame() {
  UserProfile profile = SaveDataManager::CreateNewProfile();
  for (int tile = 0; tile < kBoardSide * kBoardSide; ++tile) {
    const int position = ItemKeys::ConvertVectorToPositionKey(tile % kBoardSide, tile / kBoardSide);
    profile.gridMap[position] = ItemKeys::GeneratePrefabKey(ItemType::Warrior + tile % 19, 1 + tile % 8);
    if (tile % 8 == 0) profile.addedIslandBonus[position] = ItemType::Wood;
    if (tile % 16 == 0) profile.defencePosKeyMap.push_back(position);
  }
  for (const auto& [name, item] : NamesOf(ItemType{})) {
    profile.unlockedMap[item] = 1;
    profile.itemAchieveMap[item] = std::numeric_limits<int>::min();
    if (ItemKeys::CheckIfBuilding(item)) profile.itemStatusMap[item] = GameItemStatus(8, item);
    if (ItemKeys::CheckIfHero(item)) profile.heroStatusMap[item] = GameItemStatus(30, item);
    if (ItemKeys::CheckIfHeroItem(item)) profile.templootMap[item] = 2;
  }
  for (const auto& [name, id] : NamesOf(UserIntMapId{})) profile.userIntMap[id] = 12345;
  for (const auto& [name, id] : NamesOf(KY_CountItem{})) profile.userCountDown[id] = GameNow();
  for (const auto& [name, id] : NamesOf(ShopItemId{})) profile.shopItemCount[id] = 25;
  return profile;
}

std::string FileBytes(const UserProfile& profile) {
  return EncryptedStorage(ProductSettings::kSavePassword)
      .Encrypt(std::string(SaveDataManager::kFileName), ProfileToJson(profile).Dump());
}

void SaveSerialiseAndEncrypt(benchmark::State& state) {
  const TemporaryFolder home;
  const ScriptedRun run({.home = home.path()});
  const UserProfile profile = LateGame();
  // This also derives the key, which a run does once.
  state.counters["bytes"] = static_cast<double>(FileBytes(profile).size());
  for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(FileBytes(profile));
}
BENCHMARK(SaveSerialiseAndEncrypt)->Unit(benchmark::kMillisecond);

void SaveWriteAndSync(benchmark::State& state) {
  const TemporaryFolder home;
  ScriptedRun run({.home = home.path()});
  const std::string bytes = FileBytes(LateGame());
  const std::string name(SaveDataManager::kFileName);
  for ([[maybe_unused]] auto iteration : state) run.host().files().Replace(name, bytes);
}
BENCHMARK(SaveWriteAndSync)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
