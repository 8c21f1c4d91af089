/*
 * Fills and times the title shown for an upgraded building, a levelled hero or an unlocked island.
 * Both entry points note the item's key and set the title, then ShowCommon clears what the last
 * show left, picks the lines by the kind of key and starts the timers. PlayFadeOutTitle ends the
 * show, by button or by timer, and sends the upgrade camera back. The building lines read the
 * saved level as the one already reached, so the save must be changed before a show starts.
 */
#include "buildings/upgrade/upgrade_succeed_overlay.h"

#include "board/items/merge_rules.h"
#include "buildings/upgrade/upgrade_camera.h"
#include "data/save/save_data_manager.h"
#include "data/tables/army_table.h"
#include "data/tables/building_table.h"
#include "engine/animation/tween.h"
#include "hud/rating/rate_dialog.h"
#include "hud/tutorial/tutor_manager.h"
#include "services/common_util.h"
#include "services/formulas/battle_stats.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

constexpr int kAddTroopSlotText = 271;
constexpr int kAddHeroSlotText = 272;
constexpr int kNewLandText = 277;
constexpr float kNextAfter = 1.2f;
constexpr float kCloseAfter = 3.8f;
// Delay and count together take 1.0 s, so the numbers stand still before the Next button appears
// at 1.2 s.
constexpr float kCountDelay = 0.4f;
constexpr float kCountTime = 0.6f;
constexpr float kSloganStays = 0.8f;

// Parts may be unset in the template, and a null one is passed over.
void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A line that gains nothing, such as an attack that rounds to the same tens, says no "(+0)".
std::string Gain(int gain) { return gain == 0 ? std::string() : Format("(+{})", gain); }

}  // namespace

// itemKeyThisTime and showing_ are left out because they are the state of a single show, not
// settings.
void Overlay_UpgradeSucceed::Describe(Type<Overlay_UpgradeSucceed>& type) {
  type.Field("animations", &Overlay_UpgradeSucceed::animations)
      .Field("mainTitle", &Overlay_UpgradeSucceed::mainTitle)
      .Field("nextButton", &Overlay_UpgradeSucceed::nextButton)
      .Field("hp", &Overlay_UpgradeSucceed::hp)
      .Field("hpAdd", &Overlay_UpgradeSucceed::hpAdd)
      .Field("hpPart", &Overlay_UpgradeSucceed::hpPart)
      .Field("attack", &Overlay_UpgradeSucceed::attack)
      .Field("attackAdd", &Overlay_UpgradeSucceed::attackAdd)
      .Field("addPart", &Overlay_UpgradeSucceed::addPart)
      .Field("attackIcon", &Overlay_UpgradeSucceed::attackIcon)
      .Field("cardIcon", &Overlay_UpgradeSucceed::cardIcon)
      .Field("capacityIcon", &Overlay_UpgradeSucceed::capacityIcon)
      .Field("raiderIcon", &Overlay_UpgradeSucceed::raiderIcon)
      .Field("defenderIcon", &Overlay_UpgradeSucceed::defenderIcon)
      .Field("islandIcon", &Overlay_UpgradeSucceed::islandIcon)
      .Field("addSlotMessage", &Overlay_UpgradeSucceed::addSlotMessage)
      .Field("addSlotglow", &Overlay_UpgradeSucceed::addSlotglow)
      .Field("sloganPart", &Overlay_UpgradeSucceed::sloganPart)
      .Operation("PlayFadeOutTitle", &Overlay_UpgradeSucceed::PlayFadeOutTitle)
      .Operation("OnClickRate", &Overlay_UpgradeSucceed::OnClickRate);
}

void Overlay_UpgradeSucceed::OnCreate() { instance = this; }

void Overlay_UpgradeSucceed::OnDestroy() {
  // A later overlay may have taken the slot, and then it keeps it.
  if (instance.get() == this) instance = nullptr;
}

// `level` is the level just reached: the lines count from level - 1 up to it.
void Overlay_UpgradeSucceed::PlayShowSucceed(int itemKey, int level) {
  itemKeyThisTime = itemKey;
  if (mainTitle)
    mainTitle->SetText(Format("{} {}", GetTextUtils::LevelTag(level), GameLanguageManager::GetText(itemKey)));
  ShowCommon(itemKey, level);
}

// The island's ID doubles as the key of its title text. It also goes on as the level, which
// ShowCommon ignores for ItemType::MilestoneIsland; with another key it would be taken for a real
// level.
void Overlay_UpgradeSucceed::PlayShowUnlockMilestone(int itemKey, int milestoneIslandID) {
  itemKeyThisTime = itemKey;
  if (mainTitle) mainTitle->SetText(GameLanguageManager::GetText(milestoneIslandID));
  ShowCommon(itemKey, milestoneIslandID);
}

void Overlay_UpgradeSucceed::ShowCommon(int itemKey, int level) {
  // A show that comes before the last has closed takes its place.
  CancelTweens(object());
  // Lets PlayFadeOutTitle work again after the previous show ended.
  showing_ = true;
  if (animations) animations->Restart("UpgradeBuilding_SucceedTitle");
  // The parts are reset one by one because the last show may have been of another kind: a ship or
  // an island leaves its message and glow on, and a fade leaves the slogan hidden.
  Show(nextButton, false);
  Show(sloganPart, true);
  if (addSlotMessage) addSlotMessage->object().SetActive(false);
  Show(addSlotglow, false);

  if (CommonUtil::CheckIfHero(itemKey)) {
    Show(addPart, true);
    // None has no case in SwitchIcon and falls to its default, the attack icon.
    SwitchIcon(UniqueFunction::None);
    FillHeroData(itemKey, level);
  } else if (itemKey == ItemType::MilestoneIsland) {
    Show(addPart, false);
    SwitchIcon(UniqueFunction::None);
    FillIslandData();
  } else {
    Show(addPart, true);
    // No icon is set beforehand: FillBuildingData picks one for the buildings that have a second
    // line and hides the part for the rest.
    FillBuildingData(itemKey, level);
  }

  // Both times count from the start of the show, so the button can be used for 2.6 s before the
  // show closes by itself.
  DelayedCall(this, kNextAfter, [this] { Show(nextButton, true); });
  DelayedCall(this, kCloseAfter, [this] { PlayFadeOutTitle(); });
}

void Overlay_UpgradeSucceed::SwitchIcon(UniqueFunction function) {
  // All icons go off first, so exactly one kind remains whatever the last show used.
  for (const Ref<Object>& icon : {attackIcon, cardIcon, capacityIcon, raiderIcon, defenderIcon, islandIcon})
    Show(icon, false);
  switch (function) {
    case UniqueFunction::UnlockIsland: return Show(islandIcon, true);
    case UniqueFunction::Formula: return Show(cardIcon, true);
    case UniqueFunction::TownDef: return Show(defenderIcon, true);
    case UniqueFunction::Raid: return Show(raiderIcon, true);
    case UniqueFunction::MaxCap: return Show(capacityIcon, true);
    default: return Show(attackIcon, true);
  }
}

void Overlay_UpgradeSucceed::CountUp(const Ref<FontPro>& label, int from, int to) {
  if (!label) return;
  // The old value is written at once, as the tween waits 0.4 s before its count.
  label->SetText(std::to_string(from));
  // The tween keeps its own Ref and tests it at each step, since the label may go before the count
  // ends.
  const Ref<FontPro> shown = label;
  tween::Value(this, static_cast<float>(from), static_cast<float>(to), kCountTime, [shown](float value) {
    if (shown) shown->SetText(std::to_string(RoundToInt(value)));
  }).SetDelay(kCountDelay);
}

void Overlay_UpgradeSucceed::ShowLine(const Ref<FontPro>& value, const Ref<FontPro>& gain, int from, int to) {
  CountUp(value, from, to);
  // The gain appears in full at once, while the value beside it is still counting.
  if (gain) gain->SetText(Gain(to - from));
}

void Overlay_UpgradeSucceed::FillBuildingData(int key, int level) {
  const GameBuilding* building = StaticBuildingData::buildingMap.Find(key);
  // Without a table row there is nothing to calculate, so both lines are hidden and only the title
  // remains.
  if (!building) {
    Show(hpPart, false);
    Show(addPart, false);
    return;
  }
  const int hpFrom = BattleUitls::CalHpBuilding(level - 1, *building);
  const int hpTo = BattleUitls::CalHpBuilding(level, *building);
  // A building without hit points, such as the ship, has no line of them to show.
  Show(hpPart, hpFrom != 0 || hpTo != 0);
  ShowLine(hp, hpAdd, hpFrom, hpTo);

  // The hit points above use the caller's level, but the second line uses the saved one. After a
  // commit this is the new level, so "before" is saved - 1.
  const int saved = UserProfile::GetBuildingLevel(key);
  // Stays empty for a building with no second number, and for a castle whose row is not found; the
  // part is then hidden below.
  std::optional<std::pair<int, int>> second;
  switch (key) {
    case ItemType::Castle: {
      SwitchIcon(UniqueFunction::UnlockIsland);
      // At a saved level of 1 both lookups take row 1, so the gain is 0 and its text is left
      // blank.
      const GameCastleUnlocks* below = StaticBuildingData::castleLandUnlocks.Find(std::max(1, saved - 1));
      const GameCastleUnlocks* now = StaticBuildingData::castleLandUnlocks.Find(saved);
      if (below && now) second = {below->totalTile, now->totalTile};
      break;
    }
    case ItemType::Farm:
    case ItemType::Pier:
      SwitchIcon(UniqueFunction::MaxCap);
      // With uniqueValue2 at 10, uniqueValueGrow2 at 5 and a saved level of 3, the line runs from
      // 10 + 5 * 2 = 20 to 10 + 5 * 3 = 25 and shows "(+5)".
      second = {building->uniqueValue2 + building->uniqueValueGrow2 * (saved - 1),
                building->uniqueValue2 + building->uniqueValueGrow2 * saved};
      break;
    case ItemType::Barrack: {
      // The recipes that the barracks opens, counted as its panel and its wheel count them.
      SwitchIcon(UniqueFunction::Formula);
      const int recipes = MergeRuleEngine::GetCurrentFormulaCount();
      // The count already includes this level's recipes, so the old value is found by subtracting:
      // 12 recipes with a growth of 2 count from 10 to 12.
      second = {recipes - building->uniqueValueGrow1, recipes};
      break;
    }
    case ItemType::MagicTower:
    case ItemType::Fort:
      SwitchIcon(key == ItemType::Fort ? UniqueFunction::TownDef : UniqueFunction::Formula);
      // The same sum as for the farm and the pier, but on the first pair of columns.
      second = {building->uniqueValue1 + building->uniqueValueGrow1 * (saved - 1),
                building->uniqueValue1 + building->uniqueValueGrow1 * saved};
      break;
    default: break;
  }
  if (second) {
    // The attack labels carry the second line of every building; the icon tells what is being
    // counted.
    ShowLine(attack, attackAdd, second->first, second->second);
    return;
  }
  Show(addPart, false);
  if (key == ItemType::Ship && addSlotMessage) {
    // Odd levels announce a hero slot and even ones a troop slot: a saved level of 3 takes text
    // 272, a level of 4 text 271.
    addSlotMessage->SetText(
        GameLanguageManager::GetText(saved % 2 == 1 ? kAddHeroSlotText : kAddTroopSlotText));
    addSlotMessage->object().SetActive(true);
    Show(addSlotglow, true);
  }
}

void Overlay_UpgradeSucceed::FillHeroData(int key, int level) {
  const GameItemStatus* status = UserProfile::GetHeroStatus(key);
  const GameArmy* army = StaticArmyData::armyMap.Find(key);
  if (!army) {
    Show(hpPart, false);
    Show(addPart, false);
    return;
  }
  // A hero without a saved status counts as star 0. The same star goes into both sides of each
  // line, so the gain shown comes from the level alone.
  const int star = status ? status->GetStar() : 0;
  Show(hpPart, true);
  ShowLine(attack, attackAdd, BattleUitls::CalAttackArmy(level - 1, star, *army, status),
           BattleUitls::CalAttackArmy(level, star, *army, status));
  ShowLine(hp, hpAdd, BattleUitls::CalHpArmy(level - 1, star, *army, status),
           BattleUitls::CalHpArmy(level, star, *army, status));
}

void Overlay_UpgradeSucceed::FillIslandData() {
  // ShowCommon has already hidden the second line, so an island shows only its message and the
  // glow.
  Show(hpPart, false);
  if (addSlotMessage) {
    addSlotMessage->SetText(GameLanguageManager::GetText(kNewLandText));
    addSlotMessage->object().SetActive(true);
  }
  Show(addSlotglow, true);
}

void Overlay_UpgradeSucceed::PlayFadeOutTitle() {
  if (!showing_) return;  // Next and the close of its own end a show once between them
  showing_ = false;
  Show(nextButton, false);
  // Drops the 3.8 s close when Next came first. It has to precede the slogan's timer below, which
  // belongs to this same object.
  CancelTweens(object());
  if (animations) animations->Restart("UpgradeBuilding_FadeOutTitle");
  DelayedCall(this, kSloganStays, [this] { Show(sloganPart, false); });
  // A show can also run without an upgrade camera, and then there is no flight back to start.
  if (const Ref<UpgradeCamera> camera = UpgradeCamera::instance) camera->ZoomOut();
  if (itemKeyThisTime == ItemType::MilestoneIsland) {
    // Cleared before the call, so that a show started from inside it keeps the key it sets.
    itemKeyThisTime = -1;
    GX_TutorManager::OnFinishUnlockIsland();
  }
}

void Overlay_UpgradeSucceed::OnClickRate() { RV_Rate::instance()->Setup(nullptr); }
