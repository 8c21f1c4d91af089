/*
 * The landing half of a battle: cards are filled from the units brought along, and a landing point
 * turns a press and release into a flying unit. Press starts tracking the finger and Track arms or
 * disarms the point. SpawnJumpFromWater ends the press and, if the point is armed, hands its
 * position to the arena's cards or to the bar. The bar passes the position to its current card,
 * which builds the unit, and then selects the next unspent card. The static battleHeros must be
 * filled before the bar's OnStart, because Setup reads it there.
 */
#include "battle/deploy/deploy_bar.h"

#include "battle/arena/arena_cards.h"
#include "battle/arena/arena_manager.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/prepare/ready_go_slot.h"
#include "battle/scene/battle_manager.h"
#include "battle/ship/ship_point.h"
#include "battle/spells/spells.h"
#include "battle/units/battle_unit.h"
#include "board/input/board_touch.h"
#include "board/items/drag_block.h"
#include "data/tables/army_table.h"
#include "engine/animation/tween.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/scroll_view.h"
#include "services/common_util.h"
#include "services/sound/sound_handler.h"
#include "services/widgets/super_base.h"

using namespace engine;

namespace {

// These three delays all count from the moment the unit is made and run side by side. The unit is
// switched on by its own delay, not by the landing callback.
constexpr float kBarShows = 0.1f;
constexpr float kDustRises = 0.5f;
constexpr float kUnitStarts = 0.7f;
constexpr float kFlightSeconds = 1;
constexpr float kLandingShake = 0.01f;
constexpr float kReleaseSettles = 0.2f;
constexpr float kRayLength = 999999;
// Bit 7 alone is set, so the ray meets only colliders on layer 7. A landing point whose collider
// lies on another layer can never be armed by Track.
constexpr LayerMask kLandingLayer = 1u << 7;

// The order must follow RarityType from Common upward, since the distance from Common is the
// index. The words are also the last part of the card sprite paths, so a changed word needs a
// renamed sprite.
constexpr std::string_view kRarityNames[] = {"Common", "Fine", "Rare", "Epic", "Legendary"};

constexpr std::string_view kIdle = "PlayerSpawnPt";
constexpr std::string_view kPressing = "PlayerSpawnPt_Pressing";
constexpr std::string_view kHandIdle = "HandAnimation_PressLoop";
constexpr std::string_view kHandPressing = "HandAnimation_KY_SpawnPoint_Press";

void Play(const Ref<ClipPlayer>& player, std::string_view clip) {
  if (player) player->Play(clip);
}

// Spells and camera are held back together while a finger is on a point. Either may be absent from
// the scene, so each is looked up afresh.
void SetTouchBusy(bool busy) {
  if (const Ref<KY_MagicSkillManager> spells = KY_MagicSkillManager::instance) spells->isUsingSkill = busy;
  if (const Ref<TouchCamera> camera = TouchCamera::instance) camera->isStopGlobalCameraMove = busy;
}

}  // namespace

// One card of the bar.

void KY_SpawnHeroSlot::Describe(Type<KY_SpawnHeroSlot>& type) {
  type.Field("iconSlot", &KY_SpawnHeroSlot::iconSlot)
      .Field("battlingSlot", &KY_SpawnHeroSlot::battlingSlot)
      .Field("battlingImage", &KY_SpawnHeroSlot::battlingImage)
      .Field("selected", &KY_SpawnHeroSlot::selected)
      .Field("hpBar", &KY_SpawnHeroSlot::hpBar)
      .Field("cardBack", &KY_SpawnHeroSlot::cardBack_)
      .Operation("OnClickMe", &KY_SpawnHeroSlot::OnClickMe);
}

void KY_SpawnHeroSlot::FillData(const ItemPair& data) {
  // Kept for later: SpawnHero builds the template path from the id and level, and hands the tile
  // to the unit.
  myData = data;
  if (selected) selected->SetActive(false);
  const int prefabKey = CommonUtil::GeneratePrefabKey(data.itemId, data.itemLv);
  if (iconSlot) iconSlot->FillViewData(data.itemId, data.itemLv, true);
  if (battlingImage) {
    battlingImage->sprite = resources().Load<Sprite>(Format("Sprite/Monsters/{}", prefabKey));
    if (hpBar) {
      // The card's portrait becomes the icon of its health bar, so hits on the unit replay the
      // portrait's clip and its fall turns the portrait grey.
      hpBar->iconImage = battlingImage;
      hpBar->iconAnim = battlingImage->GetComponent<ClipPlayer>();
    }
  }
  if (battlingSlot) battlingSlot->SetActive(false);
  if (cardBack_) {
    const GameArmy* army = StaticArmyData::armyMap.Find(data.itemId);
    const int last = static_cast<int>(std::size(kRarityNames)) - 1;
    // With five names, last is 4: a rarity six steps above Common is clamped to 4, and a unit that
    // the army table lacks gets 0, the Common back.
    const int rarity = army ? std::clamp(army->rarity - RarityType::Common, 0, last) : 0;
    cardBack_->sprite = resources().Load<Sprite>(Format("Sprite/Battle/DeployCard/{}", kRarityNames[rarity]));
  }
}

void KY_SpawnHeroSlot::OnClickMe() {
  if (spawned) return;
  if (const Ref<KY_SpawnHeroManager> bar = KY_SpawnHeroManager::instance) bar->OnClickSlot(*this);
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Touch_Cancel", 1);
}

// Spends the card: makes its unit at the ship, ties it to the card's health bar and lets it fly to
// the point. A card gives one unit, so a second call returns at once.
void KY_SpawnHeroSlot::SpawnHero(Vec3 point) {
  if (spawned) return;
  const std::string path = Format("Battle/{}", CommonUtil::GeneratePrefabKey(myData.itemId, myData.itemLv));
  const Ref<Object> unitTemplate = LoadTemplate(path);
  // This test comes before the card is marked as spent, so a missing template leaves the card
  // usable and its look unchanged.
  if (!unitTemplate) {
    LogError("There is no unit template {}", path);
    return;
  }
  if (selected) selected->SetActive(false);
  spawned = true;

  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  // Without a ship the unit starts at the landing point itself.
  const Vec3 start = battle && battle->ship ? battle->ship->transform().position() : point;
  const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance;
  const Ref<Object> unitObject = Instantiate(*unitTemplate, start, unitTemplate->transform().localRotation(),
                                             anchors ? anchors->group : nullptr);
  const Ref<KY_AStarBase> unit = unitObject->GetComponent<KY_AStarBase>();
  const Ref<PathAgent> agent = unitObject->GetComponent<PathAgent>();
  // It waits, out of the battle, until it has landed.
  if (unit) unit->SetEnabled(false);
  if (agent) agent->SetEnabled(false);

  if (unit) {
    // A floating bar is made only for a unit that has a place for it and did not bring one of its
    // own.
    if (unit->hpBarPoint && !unit->hpBar) {
      const Ref<Object> bar = Instantiate("Prefabs/HpBar_Player", unit->hpBarPoint);
      bar->transform().SetLocalPosition(Vec3(0));
      bar->transform().SetLocalScale(Vec3(1));
      unit->hpBar = bar->GetComponent<QN_HPBar>();
    }
    // The unit feeds two bars: hpBar floats above it, while hpBar_Icon is the one on this card.
    unit->hpBar_Icon = hpBar;
    unit->posKey = myData.posKey;
  }

  if (battlingSlot) battlingSlot->SetActive(true);
  if (iconSlot) {
    // The icon's parts are hidden one by one, not the whole slot, to make way for the battling
    // view switched on above.
    for (const Ref<Object>& part : {iconSlot->haveObj, iconSlot->monsterPart, iconSlot->starPart}) {
      if (part) part->SetActive(false);
    }
    if (iconSlot->heroIcon) iconSlot->heroIcon->object().SetActive(false);
  }

  if (anchors && anchors->shipPoint) anchors->shipPoint->ShipJump();
  const Ref<Animator> animator = unitObject->GetComponent<Animator>();
  if (animator) animator->SetTrigger("Jump");

  // A local copy lets the delayed call hold the bar itself instead of reaching through this card.
  const Ref<QN_HPBar> portraitBar = hpBar;
  DelayedCall(object(), kBarShows, [portraitBar] {
    if (portraitBar) portraitBar->object().SetActive(true);
  });
  DelayedCall(object(), kDustRises,
              [point] { Instantiate("Particle/Player_Landing_KY")->transform().SetPosition(point); });
  DelayedCall(object(), kUnitStarts, [unit, agent] {
    if (unit) unit->SetEnabled(true);
    if (agent) agent->SetEnabled(true);
  });
  // The landing trigger and the small camera shake wait for the end of the flight, so they belong
  // in its callback and not after this call.
  CommonUtil::Fly3DTo3DOnlyFly(
      *unitObject, point,
      [animator] {
        if (animator) animator->SetTrigger("Landing");
        ShakeCameraElastic::StaticShakeCameraElastic(kLandingShake);
      },
      kFlightSeconds, 1);
}

// The bar.

void KY_SpawnHeroManager::Describe(Type<KY_SpawnHeroManager>& type) {
  type.Field("heroSlots", &KY_SpawnHeroManager::heroSlots);
}

void KY_SpawnHeroManager::OnCreate() { instance = this; }

void KY_SpawnHeroManager::OnStart() { Setup(); }

void KY_SpawnHeroManager::OnDestroy() {
  // Cleared only while it still points here, so a bar destroyed late does not wipe out the
  // instance of its successor.
  if (instance.get() == this) instance = nullptr;
}

void KY_SpawnHeroManager::Setup() {
  if (heroSlots.empty()) return;
  // Every unit that was brought along gets a card, however few the bar was made with.
  while (heroSlots.size() < battleHeros.size()) {
    // The reference is to the card itself, not to the vector's element, so it survives a push_back
    // that moves the elements. With five cards and seven units, two copies are made.
    const KY_SpawnHeroSlot& last = *heroSlots.back();
    heroSlots.push_back(Instantiate(last, last.object().parent()));
    // The copy goes right behind the card it came from, which keeps the order on screen the same
    // as in the vector.
    heroSlots.back()->object().SetSiblingIndex(last.object().siblingIndex() + 1);
  }
  for (std::size_t i = 0; i < heroSlots.size(); ++i) {
    KY_SpawnHeroSlot& slot = *heroSlots[i];
    if (i < battleHeros.size()) slot.FillData(battleHeros[i]);
    // Surplus cards stay in the vector but are hidden: with three units and five cards, the last
    // two are switched off. SpawnHero counts hidden cards as done.
    slot.object().SetActive(i < battleHeros.size());
  }
  OnClickSlot(*heroSlots[0]);
}

void KY_SpawnHeroManager::OnClickSlot(KY_SpawnHeroSlot& slot) {
  // The old mark goes off before the new one goes on, so a tap on the card already selected leaves
  // it marked.
  if (currentSlot && currentSlot->selected) currentSlot->selected->SetActive(false);
  currentSlot = &slot;
  if (slot.selected) slot.selected->SetActive(true);
  // In a long bar the selected card is brought into view.
  if (const Ref<ScrollView> view = slot.object().GetComponentInParent<ScrollView>();
      view && slot.object().activeInHierarchy()) {
    view->ScrollTo(slot.object());
  }
}

void KY_SpawnHeroManager::SpawnHero(Vec3 point) {
  if (currentSlot) currentSlot->SpawnHero(point);
  // The search starts from the front, not from the card just used. If the player sends the third
  // card first, the selection goes back to the first.
  for (const Ref<KY_SpawnHeroSlot>& slot : heroSlots) {
    if (slot && !slot->spawned) {
      OnClickSlot(*slot);
      break;
    }
  }
  // Empty entries and hidden cards do not count as waiting; otherwise a bar with surplus cards
  // would never let the landing points disappear.
  const bool allLanded = std::ranges::all_of(heroSlots, [](const Ref<KY_SpawnHeroSlot>& slot) {
    return !slot || !slot->object().activeSelf() || slot->spawned;
  });
  const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance;
  if (allLanded && anchors && anchors->PlayerSpawnPt) anchors->PlayerSpawnPt->SetActive(false);
}

// A landing point.

void KY_SpawnPoint::Describe(Type<KY_SpawnPoint>& type) {
  type.Field("waterSpawnPoint", &KY_SpawnPoint::waterSpawnPoint)
      .Field("Finger", &KY_SpawnPoint::Finger)
      .Field("animationHere", &KY_SpawnPoint::animationHere)
      .Field("animationHere2", &KY_SpawnPoint::animationHere2)
      .Field("isEnemy", &KY_SpawnPoint::isEnemy)
      .Operation("Press", &KY_SpawnPoint::Press)
      .Operation("SpawnJumpFromWater", &KY_SpawnPoint::SpawnJumpFromWater);
}

// Tried here and again in OnStart, as the controller may not exist yet. Register skips a point
// that is already listed, so the second try does no harm.
void KY_SpawnPoint::OnCreate() { Register(); }

// A point made before its controller joins the list once the controller is there.
void KY_SpawnPoint::OnStart() { Register(); }

void KY_SpawnPoint::Register() {
  // The arena's controller goes first and keeps separate lists for the two sides; isEnemy matters
  // only there.
  if (const Ref<KY_PvpManager> arena = KY_PvpManager::pvpInstance) {
    std::vector<Ref<KY_SpawnPoint>>& points = isEnemy ? arena->allEnemySpawnPt : arena->allSpawnPt;
    if (std::ranges::find(points, Ref<KY_SpawnPoint>(this)) == points.end()) points.push_back(this);
    return;
  }
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (!battle || std::ranges::find(battle->allSpawnPt, Ref<KY_SpawnPoint>(this)) != battle->allSpawnPt.end())
    return;
  battle->allSpawnPt.push_back(this);
}

void KY_SpawnPoint::OnFrame(float /*dt*/) {
  if (isPressing) Track();
}

void KY_SpawnPoint::Press() {
  Play(animationHere, kPressing);
  Play(animationHere2, kHandPressing);
  SetTouchBusy(true);
  isPressing = true;
  // The finger is on the point already: a tap as short as two frames lands too.
  Track();
}

// Runs on the press and then on each frame until the release. The state it leaves in doed decides
// whether the release lands a unit.
void KY_SpawnPoint::Track() {
  const Ref<Camera> camera = Camera::Main();
  const Vec2 pointer = input().pointerPosition();
  const std::optional<RayHit> hit =
      camera ? Raycast(camera->ScreenRay(pointer), kRayLength, kLandingLayer) : std::nullopt;
  // A finger over the interface counts as off the point, even when the ray behind it hits one.
  if (hit && !CommonUtil::IsPointerOverUIObject()) {
    // A finger that slides onto another point keeps this one: the unit lands where the press began.
    if (!doed && hit->collider->object().GetComponentInParent<KY_SpawnPoint>().get() == this) {
      // Set once per arming, so the pressing clips are not started again on each frame while the
      // finger rests here.
      doed = true;
      Play(animationHere, kPressing);
      Play(animationHere2, kHandPressing);
    }
    return;
  }
  // Off the points the press is disarmed but not ended: sliding back onto this point arms it
  // again, as isPressing is still set.
  doed = false;
  Play(animationHere, kIdle);
  Play(animationHere2, kHandIdle);
}

// The release. The idle look and the touch switches are restored in both cases, but only an armed
// point goes on to send a unit.
void KY_SpawnPoint::SpawnJumpFromWater() {
  Play(animationHere, kIdle);
  Play(animationHere2, kHandIdle);
  // The tap that ends here must not also reach the field or a spell.
  DelayedCall(this, kReleaseSettles, [] { SetTouchBusy(false); });
  isPressing = false;
  if (!doed) return;
  doed = false;
  waterSpawnPoint = &object();
  const Vec3 point = transform().position();
  // The arena's cards take the landing when they exist; the bar and the battle tutorial step
  // belong to the other branch.
  if (const Ref<KY_PvpSpawnHeroManager> cards = KY_PvpSpawnHeroManager::instance) {
    cards->SpawnHero(point);
  } else {
    if (const Ref<KY_SpawnHeroManager> bar = KY_SpawnHeroManager::instance) bar->SpawnHero(point);
    if (const Ref<KY_BattleManager> battle = KY_BattleManager::instance) battle->DoBattleTut();
  }
  if (SoundHandler::instance) SoundHandler::instance->PlayDeployTroops();
}
