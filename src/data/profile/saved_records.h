// The records that the profile and the ranking file hold.
#pragma once

#include <cstdint>
#include <string>

#include "data/formulas/hero_stars.h"
#include "data/vocabulary/enums.h"

// The status of one building or hero.
struct GameItemStatus {
  GameItemStatus() = default;
  explicit GameItemStatus(int startLevel, int itemKey = 0) : itemId(itemKey), level(startLevel) {}
  bool operator==(const GameItemStatus&) const = default;

  int GetStar() const { return std::max(star, HeroStars::CalHeroExpToStar(starExp)); }
  void SetStar(int stars) { star = stars; }

  int itemId = 0;
  int star = 0;     // as last confirmed by a draw
  int starExp = 0;  // from duplicate draws
  int weapon = 0;   // equipment keys, 0 for an empty slot
  int wearing = 0;
  int accessory = 0;
  int level = 1;
  int expForHero = 0;  // souls filled toward the next level
  int status = 0;      // only kept in the file
  bool isDeath = false;
};

// One entry of the simulated ranking.
struct SimRankingClass {
  bool operator==(const SimRankingClass&) const = default;

  int beforeRank = 0;
  int currentRank = 0;
  std::string name = "AI";
  int iconId = 0;  // an AllCountryEnum value
  int score = 0;
  int step = 0;  // of the upgrade sequence
  int power = 0;
  ::SimPlayerHardworking SimPlayerHardworking = ::SimPlayerHardworking::Level3;
  int RefreshSec = 0;  // between score increases; -1 marks the player's own entry
  std::int64_t lastRefreshTime = 0;
  std::int64_t lastRefreshBeforeRankTime = 0;
};
