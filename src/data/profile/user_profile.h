// The saved game: everything that lasts from one run to the next. Change it in place, then ask
// SaveDataManager for a save; nothing here saves.
#pragma once

#include <vector>

#include "data/profile/saved_records.h"
#include "data/vocabulary/counter_ids.h"
#include "data/vocabulary/item_keys.h"
#include "engine/core/ordered_map.h"

// What the board map needs to know of an item on the board.
template <class Item>
concept BoardItemLike = requires(Item& item) {
  ItemKeys::GeneratePrefabKey(item.ItemKey(), item.level);
  item.originalPositionKey;
};

// A new field is saved only once it is listed in data/save/saved_fields.h. Times are clock ticks.
struct UserProfile {
  using IntMap = engine::OrderedMap<int, int>;
  using StatusMap = engine::OrderedMap<int, GameItemStatus>;

  // These act on the current profile.
  static int GetIntroStep();
  // Only when the step is `previous` now.
  static void UpdateIntroStep(int previous, int step);
  static void UpdateIntroStepDirect(int step);

  // Each is 0 for what the player does not own.
  static int GetBuildingLevel(int building);
  static int GetHeroLevel(int hero);
  static int GetHeroStar(int hero);
  // Null for a hero that the player does not own.
  static GameItemStatus* GetHeroStatus(int hero);
  // Creates the status if need be.
  static GameItemStatus& UpdateBuildingOrHeroLevel(int itemKey, int level);

  static bool CheckIfUnlockOrRelic(int itemKey);
  static void AddUnlockedRelic(int itemKey);
  // True only the first time for each island.
  static bool CheckAndAddIslandBonus(int islandPositionKey, int itemKey);
  static void UpdateTileDirect(int tiles);

  static void AddTempLootMap(int prefabKey, int count);
  static void RemoveTempLootMap(int prefabKey, int count);
  // How many kinds of loot wait on the ship.
  static int GetTempLootCount();

  static void RegisterGridItem(int positionKey, int prefabKey);
  static void RemoveGridItem(int positionKey);
  // At the item's tile; -1 stands for the item's own template key.
  static void RegisterGridItem(BoardItemLike auto& item, int prefabKey = -1) {
    if (prefabKey == -1) prefabKey = ItemKeys::GeneratePrefabKey(item.ItemKey(), item.level);
    RegisterGridItem(item.originalPositionKey, prefabKey);
  }
  static void RemoveGridItem(const BoardItemLike auto& item) { RemoveGridItem(item.originalPositionKey); }

  bool operator==(const UserProfile&) const = default;

  std::int64_t userGameID = 0;
  std::int64_t userCreateAccountTime = 0;
  std::string playerName;  // also names the home island
  int iconId = 0;          // an AllCountryEnum value
  int userLevel = 1;
  int userExp = 0;
  int userCoin = 10;
  int userGem = 0;

  // Drop boxes in stock.
  int normalBox = 0;
  int silverBox = 0;
  int goldBox = 0;
  int maxNormalBox = 40;  // only kept in the file: the cap is a formula

  int introStep = 0;
  int battleIntoStep = 0;
  int initialCharacter = 0;  // the first hero

  // The pending step of the upgrade sequence, and what has been filled into it.
  int upgradeBuildingStep = 0;
  int currentFillWood = 0;
  int currentFillRock = 0;
  int currentFillItem = 0;
  int currentFillWoodMagicTower = 0;  // these three are only kept in the file
  int currentFillRockMagicTower = 0;
  int currentFillItemMagicTower = 0;
  int selectedMagic = 0;  // the MagicEnum value less 1

  StatusMap itemStatusMap;  // by building
  StatusMap heroStatusMap;
  engine::OrderedMap<int, std::int64_t> userCountDown;  // by KY_CountItem
  std::int64_t lastFillBoxTime = 0;                     // by the device's clock

  IntMap gridMap;           // position key to template key
  IntMap unlockedMap;       // discovered items, one-time markers and granted milestone tiles
  IntMap addedIslandBonus;  // by position key
  int unlockedTiles = 0;
  float nextUnlockMerge = 0;          // merge score toward the next tile
  IntMap templootMap;                 // loot waiting on the ship: template key to count
  std::vector<int> defencePosKeyMap;  // the tiles of the home defenders
  IntMap userIntMap;                  // by UserIntMapId

  IntMap magicMap;                    // only kept in the file
  std::vector<int> bringSkill{0, 0};  // likewise
  std::int64_t magicCdStartTime = 0;
  IntMap itemAchieveMap;  // the album's claim masks, by item key
  bool canFreeSuperDraw = true;
  bool canAdsDraw = true;
  engine::OrderedMap<ShopItemId, int> shopItemCount;

  int battlePassProgress = 0;
  int battlePassTier = 0;
  int battlePassTicket = 0;
  std::int64_t autoMergeStartTime = 0;
  std::int64_t speedUpDropBoxTime = 0;

  SimRankingClass mySimRanking;
  bool simRankingDay_3_CanGetReward = false;
  std::int64_t simRankingDay_3_StartTime = 0;  // 0 before the first season

  // The adviser's task.
  int currentTaskRequire = 0;
  int currentTaskProgress = 0;
  int currentTaskReward = 0;
  int currentTaskRewardLv = 0;
  int currentTaskId = 0;  // a PassType
};
