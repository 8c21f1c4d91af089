/*
 * Scales base figures by level: compound growth for stats, and for coins a straight 30% of the
 * first level's loot per level.
 */
#include "services/formulas/battle_stats.h"

#include "engine/core/math.h"

namespace {

float LootAtLevelOne(int building) {
  switch (building) {
    case ItemType::Castle: return 10;
    case ItemType::Farm:
    case ItemType::Lumber:
    case ItemType::Barrack:
    case ItemType::Fort:
    case ItemType::Pier: return 5;
    default: return 1;
  }
}

}  // namespace

int BattleUitls::Grown(int base, int level) {
  // A base of 100 gives 144 at level 3 (1.2 squared) and 152 at level 4 (1.15 cubed).
  return engine::RoundToInt(Power(level < 4 ? 1.2f : 1.15f, level - 1) * static_cast<float>(base));
}

int BattleUitls::CalLootCoin(int building, int level) {
  return engine::RoundToInt((1 + 0.3f * static_cast<float>(std::max(level, 1) - 1)) *
                            LootAtLevelOne(building));
}
