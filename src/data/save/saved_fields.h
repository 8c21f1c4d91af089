// The fields of each saved record, in the order in which they are written. A field's name is its key in the
// file, so renaming one loses its saved value.
#pragma once

#include <tuple>

#include "data/profile/user_profile.h"

// Pairs a key with a pointer to member. The value's type is part of the template, so generic code
// can reach `record.*member` with its real type, and a tuple can hold fields of different types.
template <class Record, class Value>
struct SavedField {
  std::string_view name;
  Value Record::*member;
};

// A type without a specialization gets nullptr, which generic code can test at compile time to
// tell a listed record from other types.
template <class Record>
inline constexpr auto kSavedFields = nullptr;

// Needs a local alias called Record where it is used. With Record as GameItemStatus, FIELD(star)
// becomes the key "star" and the pointer &GameItemStatus::star, so key and member cannot drift
// apart.
#define FIELD(name) \
  SavedField<Record, decltype(Record::name)> { #name, &Record::name }

// clang-format off
template <>
inline constexpr auto kSavedFields<GameItemStatus> = [] {
  using Record = GameItemStatus;
  // The tuple's type is deduced from its entries, so a new member needs just one more FIELD here.
  // A member that is not listed is not part of the record's saved fields.
  return std::tuple{
    FIELD(itemId), FIELD(star), FIELD(starExp), FIELD(weapon), FIELD(wearing), FIELD(accessory), FIELD(level),
    FIELD(expForHero), FIELD(status), FIELD(isDeath)};
}();

template <>
inline constexpr auto kSavedFields<SimRankingClass> = [] {
  using Record = SimRankingClass;
  // The list is built at compile time, so removing or renaming a member without changing its entry
  // stops the build.
  return std::tuple{
    FIELD(beforeRank), FIELD(currentRank), FIELD(name), FIELD(iconId), FIELD(score), FIELD(step),
    FIELD(power), FIELD(SimPlayerHardworking), FIELD(RefreshSec), FIELD(lastRefreshTime),
    FIELD(lastRefreshBeforeRankTime)};
}();

template <>
inline constexpr auto kSavedFields<UserProfile> = [] {
  using Record = UserProfile;
  // Keys have to be unique only within one record: iconId is also listed for SimRankingClass, but
  // each entry points into its own Record.
  return std::tuple{
    FIELD(userGameID), FIELD(userCreateAccountTime), FIELD(playerName), FIELD(iconId), FIELD(userLevel),
    FIELD(userExp), FIELD(userCoin), FIELD(userGem), FIELD(normalBox), FIELD(silverBox), FIELD(goldBox),
    FIELD(maxNormalBox), FIELD(introStep), FIELD(battleIntoStep), FIELD(initialCharacter),
    FIELD(upgradeBuildingStep), FIELD(currentFillWood), FIELD(currentFillRock), FIELD(currentFillItem),
    FIELD(currentFillWoodMagicTower), FIELD(currentFillRockMagicTower), FIELD(currentFillItemMagicTower),
    FIELD(selectedMagic), FIELD(itemStatusMap), FIELD(heroStatusMap), FIELD(userCountDown),
    FIELD(lastFillBoxTime), FIELD(gridMap), FIELD(unlockedMap), FIELD(addedIslandBonus), FIELD(unlockedTiles),
    FIELD(nextUnlockMerge), FIELD(templootMap), FIELD(defencePosKeyMap), FIELD(userIntMap), FIELD(magicMap),
    FIELD(bringSkill), FIELD(magicCdStartTime), FIELD(itemAchieveMap), FIELD(canFreeSuperDraw),
    FIELD(canAdsDraw), FIELD(shopItemCount), FIELD(battlePassProgress), FIELD(battlePassTier),
    FIELD(battlePassTicket), FIELD(autoMergeStartTime), FIELD(speedUpDropBoxTime), FIELD(mySimRanking),
    FIELD(simRankingDay_3_CanGetReward), FIELD(simRankingDay_3_StartTime), FIELD(currentTaskRequire),
    FIELD(currentTaskProgress), FIELD(currentTaskReward), FIELD(currentTaskRewardLv), FIELD(currentTaskId)};
}();
// clang-format on

#undef FIELD
