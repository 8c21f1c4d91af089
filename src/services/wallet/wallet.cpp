/*
 * Changes the balances, level, counters and countdowns of the profile that SaveDataManager holds.
 * Currencies and boxes share one clamped addition, and AddItem sends a granted item either there
 * or to the ship's loot. Experience goes further: it schedules a save and can raise the level,
 * which is signalled to the rest of the game. Stored times are clamped when they are read, not
 * when they are set.
 */
#include "services/wallet/wallet.h"

#include "data/save/save_data_manager.h"
#include "data/tables/reward_table.h"
#include "services/counter_hud.h"
#include "services/game_signals.h"
#include "services/wallet/item_values.h"

using engine::Ticks;

namespace {

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

// Adds in 64 bits, since two ints could overflow before the clamp sees them. Spending 50 out of 30
// leaves 0.
void AddTo(int& balance, int value) {
  const std::int64_t sum = std::int64_t{balance} + value;
  balance = static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

void AddBoxes(int& stock, int value, bool needRefreshUI) {
  AddTo(stock, value);
  if (needRefreshUI) gameSignals().boxStockChanged.Emit();
}

// Within the calendar, so that sums and differences of times cannot overflow whatever a save holds.
Ticks AsTime(Ticks stored) { return std::clamp<Ticks>(stored, 0, engine::kLastTick); }

}  // namespace

void Wallet::AddCoin(int value) {
  AddTo(Profile().userCoin, value);
  // Spending moves no objective. The signal carries the amount asked for, even if the balance
  // stopped at its limit.
  if (value > 0) gameSignals().objectiveProgressed.Emit(PassType::LootCoin, value);
}

void Wallet::AddGem(int value) { AddTo(Profile().userGem, value); }

void Wallet::AddBox(int value, bool needRefreshUI) { AddBoxes(Profile().normalBox, value, needRefreshUI); }

void Wallet::AddSilverBox(int value, bool needRefreshUI) {
  AddBoxes(Profile().silverBox, value, needRefreshUI);
}

void Wallet::AddGoldBox(int value, bool needRefreshUI) { AddBoxes(Profile().goldBox, value, needRefreshUI); }

void Wallet::AddExp(int value, bool needRefreshUI) {
  AddTo(Profile().userExp, value);
  // Experience often comes at the end of an animation, after its cause was saved: a quit must keep it.
  if (value != 0) SaveDataManager::SaveUserProfile_Locally_Schedule();
  if (needRefreshUI) checkNextLv();
}

// Works from the total experience, so a check that an open popup held back loses nothing: the next
// call catches up. A jump from level 3 to 5 emits one signal, with 5. The level is stored before
// the signal, so listeners already read the new one.
void Wallet::checkNextLv() {
  const int level = StaticRewardData::checkExpToLv(Profile().userExp);
  if (Profile().userLevel >= level || gameSignals().levelUpPopup) return;
  Profile().userLevel = level;
  gameSignals().levelReached.Emit(level);
  if (CounterHud::current) CounterHud::current->RefreshExp();
}

// For wood, rock and soul the value is an amount of base units, which is split into levelled
// items; in the default case it is a count of that very key.
void Wallet::AddItem(int item, int value) {
  switch (item) {
    case ItemType::Star: return AddExp(value, true);
    case ItemType::Box: return AddBox(value, false);
    case ItemType::Coin: return AddCoin(value);
    case ItemType::Gem: return AddGem(value);
    case ItemType::SilverBox: return AddSilverBox(value, false);
    case ItemType::GoldBox: return AddGoldBox(value, false);
    case ItemType::Wood:
    case ItemType::Rock:
    case ItemType::Soul: return ItemValues::AddTempLootMapWithMerge(static_cast<ItemType>(item), value);
    default: return UserProfile::AddTempLootMap(item, value);
  }
}

int Wallet::GetIntMap(int id) {
  // Find, unlike the index operator, adds no entry for an id that is merely read.
  const int* value = Profile().userIntMap.Find(id);
  return value ? *value : 0;
}

void Wallet::SetIntMap(int id, int value) { Profile().userIntMap[id] = value; }

Ticks Wallet::GetCountDownValue(int id) {
  const Ticks* value = Profile().userCountDown.Find(id);
  return value ? AsTime(*value) : 0;
}

void Wallet::SetCountDownValue(int id, Ticks value) { Profile().userCountDown[id] = value; }

void Wallet::AddCountDownValue(int id, Ticks value) {
  // The addend is capped before the sum and the sum after it, so neither leaves the calendar. A
  // negative value moves the time back, to 0 at the earliest.
  SetCountDownValue(id, AsTime(GetCountDownValue(id) + std::min(value, engine::kLastTick)));
}

Ticks Wallet::GetCountDownTimeGone(int id, Ticks target) {
  // Stored 200 and target 500 give 300; an entry that was never set gives the whole target.
  return std::max<Ticks>(target - AsTime(Profile().userCountDown[id]), 0);
}
