#include "data/profile/album_record.h"

#include "support/profile_test.h"

using testing::ElementsAre;
using testing::Pair;

namespace {

using AlbumRecordTest = ProfileTest;

constexpr int kDiscovered = INT_MIN;  // flag 0

TEST_F(AlbumRecordTest, OnlyWhatTheAlbumShowsHasAnAlbumKey) {
  const struct {
    int templateKey, albumKey;
  } cases[] = {
      {70001, 70001},  // a hero is its own key
      {12502, 12502},  // a troop's level
      {13001, 13001},  // a wall
      {1003, 10031},   // the plain key of wood is its first level
      {10058, 10058},  // rock
      {14003, 14003},  // a tool
      {8013, 8013},    // a building's level
      {8010, 0},       // a building's site
      {21, 0},         // a drop box
      {10011, 0},      // a coin pack
      {11011, 0},      // a material
      {12001, 0},      // the villager
      {15001, 0},      // a relic
      {80001, 0},      // equipment
  };
  for (const auto& [templateKey, albumKey] : cases) {
    EXPECT_EQ(AlbumRecord::KeyOf(templateKey), albumKey) << templateKey;
  }
}

TEST_F(AlbumRecordTest, WhatThePlayerComesToOwnIsDiscoveredAndTheRestIsLeftOut) {
  UserProfile::RegisterGridItem(10031000, 12502);  // merged, dropped or unloaded onto the board
  UserProfile::RegisterGridItem(10031001, 21);
  UserProfile::AddTempLootMap(1005, 3);  // waiting on the ship
  UserProfile::AddTempLootMap(14002, 0);
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::IceRabbit, 2);
  // A building has been through every level below its own, and its levels past 8 look like 8.
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Farm, 3);
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Lumber, 10);
  std::vector<int> found;
  for (const auto& [key, mask] : profile().itemAchieveMap) {
    EXPECT_EQ(mask, kDiscovered) << key;
    found.push_back(key);
  }
  std::ranges::sort(found);
  EXPECT_EQ(found, (std::vector<int>{8021, 8022, 8023, 8031, 8032, 8033, 8034, 8035, 8036, 8037, 8038, 10051,
                                     12502, 70004}));
}

TEST_F(AlbumRecordTest, AnOlderSaveCountsWhatItHoldsAndKeepsTheCoinsTaken) {
  UserProfile& old = profile();
  old.itemAchieveMap = {{8011, INT_MIN | 1 << 30}};
  old.gridMap = {{10050998, 8011}, {10000998, 8081}, {10031000, 12511}, {10031001, 21}};
  old.templootMap = {{10033, 2}, {70002, 1}};
  old.heroStatusMap = {{70001, GameItemStatus(4, 70001)}};
  old.itemStatusMap = {{801, GameItemStatus(2, 801)}, {808, GameItemStatus(0, 808)}};
  AlbumRecord::DiscoverOwned(old);
  EXPECT_THAT(old.itemAchieveMap,
              ElementsAre(Pair(8011, INT_MIN | 1 << 30), Pair(8081, kDiscovered), Pair(12511, kDiscovered),
                          Pair(10033, kDiscovered), Pair(70002, kDiscovered), Pair(70001, kDiscovered),
                          Pair(8012, kDiscovered)));
  EXPECT_FALSE(AlbumRecord::OwesCoins(8011));
  EXPECT_TRUE(AlbumRecord::OwesCoins(8012));
  EXPECT_FALSE(AlbumRecord::OwesCoins(12512)) << "never owned";
  EXPECT_EQ(old.itemAchieveMap.at(12512), 0) << "looking a key up enters it";
}

}  // namespace
