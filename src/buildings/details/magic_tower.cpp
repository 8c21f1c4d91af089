/*
 * Fills and runs the spell choice of the magic tower's popup. Init opens the popup and has each
 * row write its own power and tick. A tap on a row stores the choice in the profile in memory,
 * then refills all the rows and the battle's spell bar. Closing writes the profile to disk, and
 * only if a row was tapped since the popup opened. The static flags for shown and changed are
 * shared between the rows and the popup.
 */
#include "buildings/details/magic_tower.h"

#include "battle/spells/spells.h"
#include "buildings/details/building_details.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/format.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

// The item type's number doubles as the text id of the tower's name.
constexpr int kTowerNameText = ItemType::MagicTower;
constexpr float kHideSeconds = 0.5f;

struct SpellRow {
  MagicEnum spell;
  int nameText;
  std::string_view colour;
  int powerText;
};

// The name texts must stay consecutive and in this order, because Init finds the ticked row by
// adding selectedMagic to the first one: 1 gives 381, the second row. The colour strings also hold
// the line break and open a colour tag that Init closes.
constexpr SpellRow kRows[] = {
    {MagicEnum::FireBallMagic, 380, "<br><color=yellow>", 422},
    {MagicEnum::RangeAddHpMagic, 381, "<br><color=green>", 270},
    {MagicEnum::MagicSpawnArmy, 382, "<br><color=#FA99FF>", 283},
};

const SpellRow* RowOf(MagicEnum spell) {
  for (const SpellRow& row : kRows) {
    if (row.spell == spell) return &row;
  }
  return nullptr;
}

std::string Trimmed(int id) { return TrimSpace(GameLanguageManager::GetText(id)); }

// A spell's strength at the tower's level, as a battle casts it.
int SpellPower(MagicEnum spell, int level) {
  // At level 3 the three spells give 64, 80 and 3.
  switch (spell) {
    case MagicEnum::FireBallMagic: return 40 + 8 * level;
    case MagicEnum::RangeAddHpMagic: return 50 + 10 * level;
    case MagicEnum::MagicSpawnArmy: return level;
    default: return 0;
  }
}

void PlaySound(std::string_view clip) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, 1);
}

}  // namespace

void UI_MagicItem::Describe(Type<UI_MagicItem>& type) {
  type.Field("powerLabel", &UI_MagicItem::powerLabel)
      .Field("toggleTick", &UI_MagicItem::toggleTick)
      .Field("magicEnum", &UI_MagicItem::magicEnum)
      .Operation("OnClickToggle", &UI_MagicItem::OnClickToggle);
}

void UI_MagicItem::Init() {
  const SpellRow* row = RowOf(magicEnum);
  // A row whose spell is not in the table keeps its label and tick as they are.
  if (!row) return;
  const int power = SpellPower(magicEnum, UserProfile::GetBuildingLevel(ItemType::MagicTower));
  powerLabel->SetText(
      Format("{}{}{}: {}</color>", Trimmed(row->nameText), row->colour, Trimmed(row->powerText), power));
  toggleTick->SetActive(row->nameText == SaveDataManager::GetProfile().selectedMagic + kRows[0].nameText);
}

void UI_MagicItem::OnClickToggle() {
  // The popup's close stops its rows at once; this holds for a tap that comes in the same frame.
  if (!UI_MagicTower::IsShown) return;
  // The stored choice counts from 0 while the enum value is one higher. It matches the tick in
  // Init only as long as the enum numbers the spells 1, 2, 3 in table order.
  if (RowOf(magicEnum)) SaveDataManager::GetProfile().selectedMagic = static_cast<int>(magicEnum) - 1;
  // All rows are refilled, since the tick must also leave the row chosen before.
  UI_MagicTower::GetInstance().RefreshData();
  // The spell bar shows the new choice at once; it is written when the popup closes.
  if (const Ref<KY_MagicSkillManager> spells = KY_MagicSkillManager::instance) spells->SetSkill(false);
  UI_MagicTower::hasChanged = true;
  PlaySound("Tune_Won");
}

void UI_MagicTower::Describe(Type<UI_MagicTower>& type) {
  type.Field("animations", &UI_MagicTower::animations)
      .Field("movingPart", &UI_MagicTower::movingPart)
      .Field("titleLabel", &UI_MagicTower::titleLabel)
      .Field("magicItems", &UI_MagicTower::magicItems)
      .Operation("OnClickHide", &UI_MagicTower::OnClickHide);
}

void UI_MagicTower::OnCreate() { instance = this; }

void UI_MagicTower::OnDestroy() {
  // A popup that is no longer the current one must not clear the state of the one that replaced
  // it.
  if (instance.get() != this) return;
  instance = nullptr;
  IsShown = hasChanged = false;
}

UI_MagicTower& UI_MagicTower::GetInstance() {
  if (!instance) instance = Instantiate<UI_MagicTower>("Prefabs/KY_MagicTower");
  return *instance;
}

// GetInstance only provides the popup; this call shows it and has to run on each opening, so that
// the title and powers follow the tower's present level.
void UI_MagicTower::Init() {
  hasChanged = false;
  object().SetActive(true);
  CancelTweens(object());
  titleLabel->SetText(Format("{}<color=yellow>({})</color>", Trimmed(kTowerNameText),
                             GetTextUtils::LevelTag(UserProfile::GetBuildingLevel(ItemType::MagicTower))));
  RefreshData();
  IsShown = true;
  movingPart->SetActive(true);
  animations->Restart("Pop_BuildingDetails");
  PlaySound("Town/Touch_Magic");
}

void UI_MagicTower::RefreshData() {
  for (const Ref<UI_MagicItem>& item : magicItems) {
    if (item) item->Init();
  }
}

void UI_MagicTower::OnClickHide() {
  // The flag drops on the first tap, so further taps during the closing clip neither restart it
  // nor save again.
  if (!std::exchange(IsShown, false)) return;
  animations->Restart("Hide_BuildingDetails");
  DelayedCall(this, kHideSeconds, [this] {
    // If the popup was opened again within the half second, IsShown is true and the object stays
    // active.
    if (!IsShown) object().SetActive(false);
  });
  if (std::exchange(hasChanged, false)) SaveDataManager::SaveUserProfile_Locally();
  PlaySound("Touch_Cancel");
}
