/*
 * Marks album entries in a profile's itemAchieveMap. Template keys first pass through KeyOf, which
 * folds them into album keys or rejects them with 0, and then the discovered flag is set. Setting
 * it again changes nothing, so the same thing may be reported any number of times.
 */
#include "data/profile/album_record.h"

#include "data/save/save_data_manager.h"
#include "data/vocabulary/item_keys.h"

namespace {

int& Entry(UserProfile& profile, int albumKey) { return profile.itemAchieveMap[albumKey]; }

void Discover(UserProfile& profile, int templateKey) {
  const int key = AlbumRecord::KeyOf(templateKey);
  if (key == 0) return;
  int& mask = Entry(profile, key);
  mask = Bitwise::SetTrue(AlbumRecord::kDiscovered, mask);
}

// A building at level 3 marks levels 1, 2 and 3, and one at level 0 marks nothing. For anything
// else the level is ignored and the key is marked as it stands.
void DiscoverStatus(UserProfile& profile, int itemKey, int level) {
  if (!ItemKeys::CheckIfBuilding(itemKey)) return Discover(profile, itemKey);
  // Buildings climb one level at a time.
  for (int climbed = 1; climbed <= std::min(level, ItemKeys::kLastBuildingLook); ++climbed)
    Discover(profile, ItemKeys::GeneratePrefabKey(itemKey, climbed));
}

}  // namespace

int AlbumRecord::KeyOf(int templateKey) {
  const ItemPair item = ItemKeys::ConvertPrefabKeyToItemPair(templateKey);
  const int id = item.itemId;
  // Decided before the level is looked at, so a hero has one entry whatever its level.
  if (ItemKeys::IsHeroTemplate(id)) return id;
  const bool shown = ItemKeys::CheckIfFriendlyUnit(id) || ItemKeys::CheckIfWall(id) ||
                     ItemKeys::CheckIfResource(id) || ItemKeys::CheckIfUpgradeItem(id) ||
                     ItemKeys::CheckIfBuilding(id);
  // Level 0 of a building is its site, which the album does not count.
  return shown && item.itemLv >= 1 ? ItemKeys::GeneratePrefabKey(id, item.itemLv) : 0;
}

int AlbumRecord::Mask(int albumKey) { return Entry(SaveDataManager::GetProfile(), albumKey); }

void AlbumRecord::SetCoinsTaken(int albumKey) {
  int& mask = Entry(SaveDataManager::GetProfile(), albumKey);
  mask = Bitwise::SetTrue(kCoinsTaken, mask);
}

// The leading :: picks the helper at the top; a plain Discover would find this member instead.
void AlbumRecord::Discover(int templateKey) { ::Discover(SaveDataManager::GetProfile(), templateKey); }

void AlbumRecord::DiscoverStatus(int itemKey, int level) {
  ::DiscoverStatus(SaveDataManager::GetProfile(), itemKey, level);
}

// Writes to the profile passed in, which need not be the current one. Discovering touches
// itemAchieveMap alone, so the maps being walked here do not change under the loops.
void AlbumRecord::DiscoverOwned(UserProfile& profile) {
  for (const auto& [tile, key] : profile.gridMap) ::Discover(profile, key);
  for (const auto& [key, count] : profile.templootMap) {
    if (count > 0) ::Discover(profile, key);
  }
  for (const auto* statuses : {&profile.heroStatusMap, &profile.itemStatusMap}) {
    for (const auto& [key, status] : *statuses) ::DiscoverStatus(profile, key, status.level);
  }
}
