/*
 * Fills and runs the sheet of one hero: stats, stars and worn items, and also fills two plain stat
 * labels for units. A tap on a hero leads through ShowSheet to InitHero, which rewrites the whole
 * sheet from the profile and the unit table; a dead hero goes through the revive popup first. One
 * sheet is shared and reused, and taking off an item fills it again. Closing has two stages:
 * isShowing drops at once, while the object lives on until the hide clip has had its time, and a
 * new fill in between keeps it.
 */
#include "buildings/heroes/hero_details.h"

#include <algorithm>
#include <string>

#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/items/drag_block.h"
#include "board/master/game_master.h"
#include "buildings/barrack/barrack_wheel.h"
#include "buildings/details/building_details.h"
#include "data/profile/user_profile.h"
#include "engine/core/format.h"
#include "engine/scene/template.h"
#include "engine/ui/pointer.h"
#include "meta/popups/quick_purchase.h"
#include "services/common_util.h"
#include "services/formulas/battle_stats.h"
#include "services/images/image_manager.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

constexpr std::string_view kSheetTemplate = "Prefabs/UI_HeroDetails";
constexpr std::string_view kStarHolderTemplate = "Icons/StarHolder_{}";
// The time the hide clip gets before the sheet is destroyed.
constexpr float kSecondsToClose = 0.5f;
constexpr float kGlideSeconds = 0.35f;
// Of the screen's height: how far above the sheet the hero's feet must stand for the whole hero to show.
constexpr float kClearance = 0.08f;

constexpr int kHpText = 176;
constexpr int kArmorText = 180;
constexpr int kSpeedText = 178;
constexpr int kAttackText = 268;
constexpr int kHealingText = 270;
constexpr int kRangeText = 426;
constexpr int kMetreText = 166;

void PlaySound(std::string_view clip) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, 1);
}

std::string Trimmed(int id) {
  std::string text = GameLanguageManager::GetText(id);
  // The parameter is unsigned because isspace is undefined for negative values, which the bytes of
  // non-English text can have as plain char.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  return text;
}

// 12345 as "12,345". Only positive bonuses are shown.
std::string Grouped(int value) {
  std::string grouped;
  const std::string digits = std::to_string(value);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: in 1234567 before the 2, with
    // six left, and before the 5, with three left. The test on i keeps 123 from starting with a
    // comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

// A bonus of zero or less gives an empty text, so the label ends with the base value.
std::string Bonus(int bonus) { return bonus > 0 ? Format("(<color=green>+{}</color>)", Grouped(bonus)) : ""; }

// Labels and parts are optional: one that is not set is skipped and the rest of the sheet still
// fills.
void SetLabel(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

void SetShown(const Ref<Object>& part, bool shown) {
  if (part) part->SetActive(shown);
}

// The ids count from 1 in the order of the cells in SetHeroItem. The result points into the given
// status, so writing through it changes that status; an unknown id gives null.
int* SlotOf(GameItemStatus& status, int id) {
  switch (id) {
    case 1: return &status.weapon;
    case 2: return &status.wearing;
    case 3: return &status.accessory;
    default: return nullptr;
  }
}

}  // namespace

void UI_HeroDetails::Describe(Type<UI_HeroDetails>& type) {
  type.Field("animations", &UI_HeroDetails::animations)
      .Field("canvasGroup", &UI_HeroDetails::canvasGroup)
      .Field("melee", &UI_HeroDetails::melee)
      .Field("shoot", &UI_HeroDetails::shoot)
      .Field("magic", &UI_HeroDetails::magic)
      .Field("healer", &UI_HeroDetails::healer)
      .Field("nameLabel", &UI_HeroDetails::nameLabel)
      .Field("damageLabel", &UI_HeroDetails::damageLabel)
      .Field("hp", &UI_HeroDetails::hp)
      .Field("attack", &UI_HeroDetails::attack)
      .Field("armor", &UI_HeroDetails::armor)
      .Field("range", &UI_HeroDetails::range)
      .Field("speed", &UI_HeroDetails::speed)
      .Field("armorPart", &UI_HeroDetails::armorPart)
      .Field("rangePart", &UI_HeroDetails::rangePart)
      .Field("heroIcon", &UI_HeroDetails::heroIcon)
      .Field("rarityIcon", &UI_HeroDetails::rarityIcon)
      .Field("starHolder", &UI_HeroDetails::starHolder)
      .Field("heroItemList", &UI_HeroDetails::heroItemList)
      .Field("heroItemCell", &UI_HeroDetails::heroItemCell)
      .Field("emptyCells", &UI_HeroDetails::emptyCells)
      .Operation("OnClickHeroItem", &UI_HeroDetails::OnClickHeroItem)
      .Operation("OnClickEmpty", &UI_HeroDetails::OnClickEmpty)
      .Operation("OnClickExit", &UI_HeroDetails::OnClickExit);
}

void UI_HeroDetails::OnCreate() { instance = this; }

// The hero references and sprites are dropped for any sheet, but the shared state is reset only
// when the current one goes.
void UI_HeroDetails::OnDestroy() {
  showHeroId = 0;
  showDragBlock = nullptr;
  if (heroIcon) heroIcon->sprite = nullptr;
  if (rarityIcon) rarityIcon->sprite = nullptr;
  if (instance.get() != this) return;
  instance = nullptr;
  isShowing = false;
}

void UI_HeroDetails::OnClickHero(DragBlock& hero) {
  const int heroKey = hero.ItemKey();
  // A dead hero's revive popup comes alone, and its sheet once the popup closes: one close button at a time.
  if (const GameItemStatus* status = UserProfile::GetHeroStatus(heroKey); status && status->isDeath) {
    ClosePanelIfExist();
    // Both callbacks run later, when the hero may have left the board, so they hold a reference
    // and test it before use.
    const Ref<DragBlock> dead = &hero;
    reviveOpener(
        hero, CommonUtil::GetCountDownTime(heroKey),
        [dead] {
          if (dead) dead->RestoreHero();
        },
        [dead] {
          // A hero that is hidden by the time the popup closes gets no sheet.
          if (dead && dead->object().activeInHierarchy()) ShowSheet(*dead);
        });
  } else {
    ShowSheet(hero);
  }
  hero.PlayPopEffect();
  BarrackManager::ClosePanelIfExist(true);
  UI_BuildingDetails::CheckIfRemoveExistingPanel();
  // The highlight has to come after the closing above: ExitOnly removes the highlight and would
  // take this new one with it.
  DragBlockManager::AssignBuildingHighlight(hero);
  PlaySound("UI_Click");
}

// Fills the sheet first, then remembers the board piece, which OnClickHeroItem later uses as the
// starting point for an item flying out.
void UI_HeroDetails::ShowSheet(DragBlock& hero) {
  UI_HeroDetails& sheet = GetInstance();
  sheet.InitHero(hero.ItemKey());
  sheet.showDragBlock = &hero;
  sheet.KeepHeroInView(hero);
}

void UI_HeroDetails::OpenRevivePopup(DragBlock& hero, Ticks endTime, std::function<void()> endAction,
                                     std::function<void()> closedAction) {
  KY_PopupRestoreHero::instance().SetTimer(hero, endTime, std::move(endAction), std::move(closedAction));
}

// This may return a sheet that is already closing; InitHero then calls off its destruction.
UI_HeroDetails& UI_HeroDetails::GetInstance() {
  if (!instance) instance = Instantiate<UI_HeroDetails>(kSheetTemplate);
  return *instance;
}

void UI_HeroDetails::Refresh() {
  // A sheet on its way out stays closed: equipping after it was closed must not bring it back.
  if (instance && isShowing) instance->InitHero(instance->showHeroId);
}

// Moves the camera to the hero only if the sheet would cover it once fully open.
void UI_HeroDetails::KeepHeroInView(DragBlock& hero) {
  const Ref<TouchCamera> camera = TouchCamera::instance;
  if (!camera || !canvasGroup) return;
  // The window grows from its bottom edge, which therefore stands where it will stay.
  const Object& window = canvasGroup->object();
  const Rect seen = ScreenRect(window);
  const float scale = window.transform().localScale().y;
  // Without a visible window or a positive scale the final height can't be worked out, so the
  // camera stays.
  if (seen.empty() || scale <= 0) return;
  // The seen height is divided by the current scale, as the pop clip may have the window still
  // small. Seen 200 high at scale 0.5 from a bottom edge at 0, the window will reach 400; on a
  // screen 1000 high the feet must then be above 480.
  const float top = seen.min.y + seen.size().y / scale;
  const std::optional<Vec2> feet = ScreenPoint(hero.object());
  // A hero without a screen point also makes the camera move.
  if (feet && feet->y > top + kClearance * static_cast<float>(screen().height())) return;
  camera->MoveToTarget(hero.transform().position(), kGlideSeconds);
}

void UI_HeroDetails::ClosePanelIfExist() {
  // The instance outlives isShowing by the closing time, so both are tested; otherwise a closing
  // sheet would start its closing again.
  if (instance && isShowing) instance->ExitOnly();
}

void UI_HeroDetails::InitHero(int heroID) {
  // A sheet filled during its closing would otherwise still be destroyed when the old timer ran
  // out.
  closing_.Cancel();
  showHeroId = heroID;
  const GameItemStatus* found = UserProfile::GetHeroStatus(heroID);
  // The fill works on a copy. A hero the profile does not know gets a status made here for
  // display, which is not stored.
  const GameItemStatus status = found ? *found : GameItemStatus(1, heroID);
  const GameArmy* row = StaticArmyData::armyMap.Find(heroID);
  if (!row) return LogError("the hero {} has no unit row", heroID);
  const GameArmy& army = *row;
  const int level = status.level;
  const int stars = status.GetStar();

  SetLabel(nameLabel, Trimmed(heroID) + " <color=yellow>(" + GetTextUtils::LevelTag(level) + ")</color>");

  const int baseHp = BattleUitls::CalHpArmy(level, stars, army, nullptr);
  // The same formula runs with and without the status, and the difference is the bonus. With 2350
  // against 1000 the label reads 1000 followed by +1,350.
  const int hpBonus = BattleUitls::CalHpArmy(level, stars, army, &status) - baseHp;
  SetLabel(hp,
           Trimmed(kHpText) + "<br><color=yellow>" + std::to_string(baseHp) + "</color>" + Bonus(hpBonus));

  SetShown(armorPart, army.armor > 0);
  SetLabel(armor, Trimmed(kArmorText) + "<br><color=yellow>" +
                      std::to_string(BattleUitls::CalArmorArmy(level, stars, army)) + "</color>");
  // Armor takes precedence: the range part shows only for a unit without armor, so the two are not
  // shown together.
  SetShown(rangePart, army.armor <= 0 && army.range > 0);

  const int baseAttack = BattleUitls::CalAttackArmy(level, stars, army, nullptr);
  const int attackBonus = BattleUitls::CalAttackArmy(level, stars, army, &status) - baseAttack;
  // A healer's attack value is its healing, so it keeps the formula but gets another caption and
  // the color green.
  const bool heals = army.attackType == AtkType::Healer;
  SetLabel(attack, Trimmed(heals ? kHealingText : kAttackText) +
                       (heals ? "<br><color=green>" : "<br><color=yellow>") + std::to_string(baseAttack) +
                       "</color>" + Bonus(attackBonus));

  SetLabel(speed, Trimmed(kSpeedText) + "<br><color=yellow>" + Format("{}", army.walkSpeed) + "</color>");
  SetLabel(range, Trimmed(kRangeText) + "<br><color=yellow>" + Format("{}", army.range) +
                      GameLanguageManager::GetText(kMetreText) + "</color>");

  // Tanks share the melee badge.
  SetShown(melee, army.attackType == AtkType::Melee || army.attackType == AtkType::Tank);
  SetShown(shoot, army.attackType == AtkType::Shooter);
  SetShown(magic, army.attackType == AtkType::Magic);
  SetShown(healer, army.attackType == AtkType::Healer);

  // A refill shows the sheet in place; only the first one pops it.
  if (!isShowing && animations) animations->Play("Pop_BuildingDetails");
  isShowing = true;

  // One row of stars at a time: the row of the last fill goes.
  if (stars_) Destroy(stars_);
  stars_ = nullptr;
  // Seven stars show the row for five, the highest asked for here; with zero stars no row is made.
  if (const int shown = std::min(stars, 5); shown > 0 && starHolder) {
    stars_ = Instantiate(Format(kStarHolderTemplate, shown), starHolder);
    stars_->transform().SetLocalScale(Vec3(0));
  }

  if (heroIcon) heroIcon->sprite = QN_ImageManager::GetItemImage(heroID);
  if (rarityIcon && QN_ImageManager::instance)
    rarityIcon->sprite = QN_ImageManager::instance->GetIconBG(army.rarity);
  SetHeroItem(status);
}

// Each slot shows either its item cell or its empty cell. The two lists are set from outside and
// may be shorter than the three slots, hence the bounds tests.
void UI_HeroDetails::SetHeroItem(const GameItemStatus& status) {
  const int slots[] = {status.weapon, status.wearing, status.accessory};
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    const bool filled = CommonUtil::CheckIfHeroItem(slots[i]);
    if (i < heroItemCell.size() && heroItemCell[i]) {
      heroItemCell[i]->object().SetActive(filled);
      if (filled) heroItemCell[i]->Setup(slots[i], 1);
    }
    if (i < emptyCells.size() && emptyCells[i]) emptyCells[i]->SetActive(!filled);
  }
}

// Takes a worn item off the hero and gives it back to the player.
void UI_HeroDetails::OnClickHeroItem(int id) {
  GameItemStatus* status = UserProfile::GetHeroStatus(showHeroId);
  int* slot = status ? SlotOf(*status, id) : nullptr;
  if (slot && CommonUtil::CheckIfHeroItem(*slot)) {
    // The slot is emptied as the piece is taken out, so the item is not both worn and returned,
    // and a second tap finds nothing to return.
    const int piece = std::exchange(*slot, 0);
    const Ref<GameMaster> master = GameMaster::instance;
    // The item flies out from the hero on the board. If the board or the hero is gone, it goes to
    // the temporary loot instead of being lost.
    if (master && showDragBlock) {
      master->DoFlyOutRes(static_cast<ItemType>(piece), 1, showDragBlock->object());
    } else {
      UserProfile::AddTempLootMap(piece, 1);
    }
    PlaySound("UI_Click");
  }
  // The refill reads the profile again, so the cell empties and the bonuses drop with the item. It
  // also runs when there was nothing to take off.
  InitHero(showHeroId);
}

void UI_HeroDetails::OnClickExit() {
  // A second tap while the sheet is closing does nothing.
  if (!isShowing) return;
  ExitOnly();
  PlaySound("Touch_Cancel");
}

// Closes without a sound, so that other panels can dismiss the sheet quietly; OnClickExit adds the
// sound for the player's own tap.
void UI_HeroDetails::ExitOnly() {
  if (animations) animations->Play("Hide_BuildingDetails");
  isShowing = false;
  DragBlockManager::RemoveHighlight();
  // The handle is kept so that InitHero can cancel the destruction if a hero is shown again in
  // time.
  closing_ = DelayedCall(this, kSecondsToClose, [this] { Destroy(object()); });
}

void QN_ArmyLabel::Describe(Type<QN_ArmyLabel>& type) {
  type.Field("characterName", &QN_ArmyLabel::characterName)
      .Field("rarity", &QN_ArmyLabel::rarity)
      .Field("hp", &QN_ArmyLabel::hp)
      .Field("armor", &QN_ArmyLabel::armor)
      .Field("attack", &QN_ArmyLabel::attack)
      .Field("range", &QN_ArmyLabel::range)
      .Field("speed", &QN_ArmyLabel::speed);
}

// Shows a unit's values at the given level, with the attack as a span from lower to upper. The
// rarity and the army id serve directly as text ids.
void QN_ArmyLabel::FillData(int level, const GameArmy& army) {
  SetLabel(rarity, GameLanguageManager::GetText(army.rarity));
  SetLabel(characterName, GameLanguageManager::GetText(army.armyId));
  SetLabel(hp, std::to_string(army.GetLevelHP(level)));
  SetLabel(armor, std::to_string(army.GetLevelArmor(level)));
  SetLabel(attack,
           std::to_string(army.GetLowerAttack(level)) + " - " + std::to_string(army.GetUpperAttack(level)));
  SetLabel(range, Format("{}", army.range) + " " + GameLanguageManager::GetText(kMetreText));
  SetLabel(speed, Format("{}", army.walkSpeed));
}

void QN_TroopLabels::Describe(Type<QN_TroopLabels>& type) {
  type.Field("characterName", &QN_TroopLabels::characterName)
      .Field("rarity", &QN_TroopLabels::rarity)
      .Field("hp", &QN_TroopLabels::hp)
      .Field("attack", &QN_TroopLabels::attack)
      .Field("range", &QN_TroopLabels::range)
      .Field("armor", &QN_TroopLabels::armor);
}

// Shows the values straight from the unit's row, without any level, and the range without its unit
// of measure.
void QN_TroopLabels::FillData(const GameArmy& army) {
  SetLabel(rarity, GameLanguageManager::GetText(army.rarity));
  SetLabel(characterName, GameLanguageManager::GetText(army.armyId));
  SetLabel(hp, Format("{}", army.hp));
  SetLabel(attack, Format("{}", army.attack));
  SetLabel(range, Format("{}", army.range));
  SetLabel(armor, Format("{}", army.armor));
}
