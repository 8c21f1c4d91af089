/*
 * Reads and changes the current profile, which is fetched anew from SaveDataManager on each call.
 * Whatever puts a thing into the player's hands, be it a level, loot or an item on the board, also
 * reports it to the album, so the two stay in step. Levels and loot counts are kept within bounds
 * by the helpers at the top.
 */
#include "data/profile/user_profile.h"

#include "data/profile/album_record.h"
#include "data/save/save_data_manager.h"

namespace {

UserProfile& Current() { return SaveDataManager::GetProfile(); }

// Far above any level that play reaches, and low enough that no formula overflows whatever a save holds.
constexpr int kHighestLevel = 999;

// Limits what is read and leaves the record alone: a stored 5000 reads as 999 and a stored -3 as
// 0.
int LevelOf(const GameItemStatus* status) { return status ? std::clamp(status->level, 0, kHighestLevel) : 0; }

// Takes a 64-bit sum, so callers must widen before they add; a sum of two ints would overflow
// before it got here.
int Saturated(std::int64_t sum) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

}  // namespace

int UserProfile::GetIntroStep() { return Current().introStep; }

void UserProfile::UpdateIntroStep(int previous, int step) {
  if (GetIntroStep() == previous) UpdateIntroStepDirect(step);
}

void UserProfile::UpdateIntroStepDirect(int step) { Current().introStep = step; }

int UserProfile::GetBuildingLevel(int building) { return LevelOf(Current().itemStatusMap.Find(building)); }

int UserProfile::GetHeroLevel(int hero) { return LevelOf(GetHeroStatus(hero)); }

int UserProfile::GetHeroStar(int hero) {
  const GameItemStatus* status = GetHeroStatus(hero);
  return status ? status->GetStar() : 0;
}

GameItemStatus* UserProfile::GetHeroStatus(int hero) { return Current().heroStatusMap.Find(hero); }

GameItemStatus& UserProfile::UpdateBuildingOrHeroLevel(int itemKey, int level) {
  StatusMap& statuses = ItemKeys::CheckIfHero(itemKey) ? Current().heroStatusMap : Current().itemStatusMap;
  // Inserting leaves an existing status in place, so its stars, souls and equipment survive and
  // the line below changes just the level.
  statuses.insert({itemKey, GameItemStatus(level, itemKey)});
  GameItemStatus& status = statuses.at(itemKey);
  status.level = level;
  AlbumRecord::DiscoverStatus(itemKey, level);
  return status;
}

bool UserProfile::CheckIfUnlockOrRelic(int itemKey) { return Current().unlockedMap.contains(itemKey); }

void UserProfile::AddUnlockedRelic(int itemKey) { Current().unlockedMap.insert({itemKey, 1}); }

// The island alone is the key: a second call for it returns false even with another itemKey.
bool UserProfile::CheckAndAddIslandBonus(int islandPositionKey, int itemKey) {
  return Current().addedIslandBonus.insert({islandPositionKey, itemKey});
}

void UserProfile::UpdateTileDirect(int tiles) { Current().unlockedTiles = tiles; }

void UserProfile::AddTempLootMap(int prefabKey, int count) {
  int& waiting = Current().templootMap[prefabKey];
  waiting = Saturated(std::int64_t{waiting} + count);
  // A count of 0 or less is no find, so it does not enter the album.
  if (count > 0) AlbumRecord::Discover(prefabKey);
}

void UserProfile::RemoveTempLootMap(int prefabKey, int count) {
  IntMap& loot = Current().templootMap;
  int* waiting = loot.Find(prefabKey);
  if (!waiting) return;
  *waiting = Saturated(std::int64_t{*waiting} - count);
  // A used-up entry is erased, since GetTempLootCount counts entries and not pieces. Taking 5 from
  // 3 gives -2 and also ends the entry.
  if (*waiting <= 0) loot.erase(prefabKey);
}

int UserProfile::GetTempLootCount() { return static_cast<int>(Current().templootMap.size()); }

void UserProfile::RegisterGridItem(int positionKey, int prefabKey) {
  Current().gridMap[positionKey] = prefabKey;
  AlbumRecord::Discover(prefabKey);
}

// The album entry stays, as it records what was once owned.
void UserProfile::RemoveGridItem(int positionKey) { Current().gridMap.erase(positionKey); }
