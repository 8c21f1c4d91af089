// How a hero's star experience turns into stars. FormulaUtil offers the same operations.
#pragma once

#include <array>

struct HeroStars {
  // The experience that step `step` takes, counted from 0.
  static constexpr int CalHeroNextStarLevelNeed(int step) {
    constexpr std::array kNeeds{2, 5, 10, 20, 30, 40, 50};
    return step >= 0 && step < std::ssize(kNeeds) ? kNeeds[step] : 1;
  }
  // From 1 to 11.
  static int CalHeroExpToStar(int exp) { return Climb(exp).steps + 1; }
  // The experience within the current star.
  static int CalHeroCurrentExp(int exp) { return Climb(exp).rest; }

 private:
  static constexpr int kSteps = 10;

  struct Progress {
    int steps;
    int rest;
  };
  static Progress Climb(int exp) {
    int step = 0;
    for (; step < kSteps && exp >= CalHeroNextStarLevelNeed(step); ++step) {
      exp -= CalHeroNextStarLevelNeed(step);
    }
    return {step, exp};
  }
};
