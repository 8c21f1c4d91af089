/*
 * Draws a slot in one of its three states and answers its clicks. SetLocked, SetEmpty and
 * FillViewData set the same four child parts, so the last of them to run decides the look.
 * FillData binds a board unit through myDB and then draws it with FillViewData, which by itself
 * binds nothing. A click on a filled slot sends the unit back and empties the slot; a click on an
 * empty one only points out a candidate on the board, and roundClickID moves on so that the next
 * click offers another.
 */
#include "battle/prepare/ready_go_slot.h"

#include <algorithm>

#include "battle/prepare/ready_go.h"
#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/items/drag_block.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"
#include "services/widgets/click_effect.h"
#include "services/widgets/super_base.h"

using namespace engine;

namespace {

constexpr int kUnlockText = 301;
constexpr int kShipNameText = 806;
constexpr int kNoTroopText = 279;
// The star holders are loaded by count, so this caps the number that goes into the template name.
constexpr int kMaxStars = 5;
constexpr float kFlySeconds = 0.5f;
constexpr float kGlideSeconds = 0.3f;

void PlaySound(std::string_view clip) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, 1);
}

}  // namespace

void KY_ReadyGoSlot::Describe(Type<KY_ReadyGoSlot>& type) {
  type.Field("isHeroSlot", &KY_ReadyGoSlot::isHeroSlot)
      .Field("haveObj", &KY_ReadyGoSlot::haveObj)
      .Field("noObj", &KY_ReadyGoSlot::noObj)
      .Field("lockedObj", &KY_ReadyGoSlot::lockedObj)
      .Field("monsterPart", &KY_ReadyGoSlot::monsterPart)
      .Field("monsterSprite", &KY_ReadyGoSlot::monsterSprite)
      .Field("unlockReq", &KY_ReadyGoSlot::unlockReq)
      .Field("LvText", &KY_ReadyGoSlot::LvText)
      .Field("clickEffect", &KY_ReadyGoSlot::clickEffect)
      .Field("heroIcon", &KY_ReadyGoSlot::heroIcon)
      .Field("rarityIcon", &KY_ReadyGoSlot::rarityIcon)
      .Operation("OnClickMe", &KY_ReadyGoSlot::OnClickMe);
}

void KY_ReadyGoSlot::OnDestroy() { myDB = nullptr; }

void KY_ReadyGoSlot::SetLocked(int number, bool isHero) {
  myDB = nullptr;
  for (const Ref<Object>& part : {haveObj, noObj, monsterPart}) {
    if (part) part->SetActive(false);
  }
  if (lockedObj) lockedObj->SetActive(true);
  const int requirement =
      isHero ? FormulaUtil::GetUnlockHeroRequirement(number) : FormulaUtil::GetUnlockAmryRequirement(number);
  if (!unlockReq) return;
  // The text is a template: its three placeholders are filled here, and the ship's name is trimmed
  // so that stray spaces do not end up inside the sentence.
  std::string text = GameLanguageManager::GetText(kUnlockText);
  text = ReplaceAll(text, "<LEVEL>", GetTextUtils::LevelTag(requirement));
  text = ReplaceAll(text, "<BR>", "<br>");
  text = ReplaceAll(text, "<BUILDING>", TrimSpace(GameLanguageManager::GetText(kShipNameText)));
  unlockReq->SetText(text);
}

// With isSetup the slot is only reset for display, and the unit's defence flag and the saved
// defender list stay as they are. Without it the player has taken the unit out, so both are
// updated too.
void KY_ReadyGoSlot::SetEmpty(bool isSetup) {
  if (myDB) {
    myDB->selectedForRaid = false;
    if (!isSetup) myDB->RemoveDefenceFlag();
  }
  for (const Ref<Object>& part : {haveObj, lockedObj, monsterPart}) {
    if (part) part->SetActive(false);
  }
  if (noObj) noObj->SetActive(true);
  myDB = nullptr;
  if (LvText) LvText->SetText("");
  if (starPart) Destroy(starPart);
  starPart = nullptr;
  if (heroIcon) Destroy(heroIcon->object());
  if (KY_ReadyGoBattleManager::exists()) KY_ReadyGoBattleManager::_instance->CheckIfTutor();
  if (!isSetup && positionKeyForDef != 0) {
    std::vector<int>& defenders = SaveDataManager::GetProfile().defencePosKeyMap;
    // This removes every entry equal to the key. It has to run before the key is reset to 0 below,
    // since 0 stands for no defence position.
    std::erase(defenders, positionKeyForDef);
    KY_ReadyGoBattleManager::hasChangedDefend = true;
  }
  positionKeyForDef = 0;
}

void KY_ReadyGoSlot::FillData(DragBlock& db) {
  myDB = &db;
  const int key = db.ItemKey();
  // A hero is shown by its stars, not by the level of its block, and this number also picks the
  // sprite and the star holder.
  const int shown = ItemKeys::CheckIfHero(key) ? UserProfile::GetHeroStar(key) : db.level;
  FillViewData(key, shown, true);
  if (clickEffect) clickEffect->SelectEffect();
  MapEffectUtils::PlayMergeRing(db.object(), true);
}

void KY_ReadyGoSlot::FillViewData(int itemKey, int level, bool withStar) {
  if (haveObj) haveObj->SetActive(true);
  if (noObj) noObj->SetActive(false);
  if (lockedObj) lockedObj->SetActive(false);
  if (heroIcon) Destroy(heroIcon->object());
  if (monsterPart) monsterPart->SetActive(true);
  if (monsterSprite) {
    const std::string path = Format("Sprite/Monsters/{}", CommonUtil::GeneratePrefabKey(itemKey, level));
    // A missing sprite clears the image, so the slot does not go on showing the unit it held
    // before.
    monsterSprite->sprite = resources().Has("sprite", path) ? resources().Load<Sprite>(path) : nullptr;
  }
  if (LvText) LvText->SetText(Format("{}", level));
  if (!withStar) return;
  if (starPart) Destroy(starPart);
  starPart = nullptr;
  // Level 7 gives the holder with 5 stars and level 3 the one with 3; level 0 gets none.
  const int stars = std::min(level, kMaxStars);
  if (stars <= 0 || !monsterPart) return;
  // The holder is a sibling of monsterPart, so hiding that part does not hide the stars. That is
  // why SetEmpty destroys them itself.
  starPart = Instantiate(Format("Icons/StarHolder_{}", stars), monsterPart->parent());
  starPart->transform().SetLocalScale(Vec3(1));
  starPart->transform().SetLocalPosition(Vec3(0));
  starPart->transform().SetLocalRotation(Euler(Vec3(0)));
}

void KY_ReadyGoSlot::OnClickMe() {
  // A locked slot only tells what opens it.
  if (lockedObj && lockedObj->activeSelf()) return;
  // Either one marks the slot as taken: a defence position can be set with no board unit bound,
  // and then FlyToOriPos returns at once.
  if (myDB || positionKeyForDef != 0) {
    if (KY_ReadyGoBattleManager::GetStartFrom() != ItemType::Fort) {
      // The flight must start before SetEmpty, which clears the myDB it reads.
      FlyToOriPos();
      PlaySound("Touch_Cancel");
    }
    SetEmpty(false);
    return;
  }
  const Ref<DragBlock> candidate = isHeroSlot ? GetNextHero() : GetNextArmy();
  if (!candidate) {
    if (!isHeroSlot) QN_BlockNotification::ShowMessage(kNoTroopText);
    // The count goes up even when nothing was found. Otherwise a hero without a block would be
    // asked for again on every click, and the heroes after it would never get their turn.
    ++roundClickID;
    return;
  }
  if (TouchCamera::instance)
    TouchCamera::instance->MoveToTarget(candidate->object().transform().position(), kGlideSeconds);
  DragBlockManager::AssignBuildingHighlight(*candidate);
  ++roundClickID;
}

void KY_ReadyGoSlot::FlyToOriPos() {
  if (!myDB) return;
  Object& unit = myDB->object();
  // The flight out may still be on its way; this one takes over.
  CancelTweens(unit);
  unit.SetActive(true);
  // The flight starts at the waiting place if there is one, otherwise from wherever the unit
  // stands.
  if (const Ref<Object> place = KY_ReadyGoBattleManager::WaitingPlace())
    unit.transform().SetPosition(place->transform().position());
  CommonUtil::Fly3DTo3DOnlyFly(unit, myDB->OriginalPosition(), {}, kFlySeconds, 1);
}

DragBlock* KY_ReadyGoSlot::GetNextArmy() {
  const auto& troops = DragBlockManager::allTroopBlocks;
  if (troops.empty()) return nullptr;
  auto it = troops.begin();
  // The remainder makes the clicks go round: with 3 troops, counts 0, 1, 2 and 3 pick the first,
  // second, third and first again. The empty check above also prevents a division by zero.
  std::advance(it, roundClickID % static_cast<int>(troops.size()));
  return it->get();
}

// Goes round the heroes of the profile, not the blocks on the board, so the hero picked still has
// to be looked up as a block. OnClickMe handles a null result.
DragBlock* KY_ReadyGoSlot::GetNextHero() {
  const auto& heroes = SaveDataManager::GetProfile().heroStatusMap;
  if (heroes.empty()) return nullptr;
  auto it = heroes.begin();
  std::advance(it, roundClickID % static_cast<int>(heroes.size()));
  const Ref<DragBlock> hero = DragBlockManager::GetTargetHeroOrBuilding(static_cast<ItemType>(it->first));
  return hero.get();
}
