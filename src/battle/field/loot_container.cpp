/*
 * Shows what a building will yield and hands it over when the building falls. Setup turns the
 * pairs and stars into icons, then places the display over the building. DropTempItem books
 * everything with the battle manager at once and starts the flights afterwards, so the animations
 * carry no loot of their own. Each flying model ends in Arrive, which makes the ship hop and show
 * its text. In a defence battle the container removes itself on creation.
 */
#include "battle/field/loot_container.h"

#include "battle/feedback/combat_feedback.h"
#include "battle/field/field_pieces.h"
#include "battle/scene/battle_manager.h"
#include "battle/ship/ship_point.h"
#include "board/effects/map_effects.h"
#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "services/common_util.h"
#include "services/images/image_manager.h"
#include "services/sound/sound_handler.h"
#include "services/widgets/super_base.h"

using namespace engine;

namespace {

constexpr int kStarRow = 4;  // more than two stars are told by a counter instead
const Quat kNoTurn(1, 0, 0, 0);

Ref<KY_ShipPoint> BattleShipPoint() {
  const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance;
  return anchors ? anchors->shipPoint : nullptr;
}

// The loot was booked before its model took off, so without a ship only the hop and the text are
// lost.
void Arrive(ItemType type) {
  if (const Ref<KY_ShipPoint> ship = BattleShipPoint()) {
    ship->ShipJumpSmall();
    ship->ShowShipRewardText(type, 1, QN_ImageManager::GetItemImage(type));
  }
}

// Swells, then hops to the ship.
void FlyToShip(const Ref<Object>& model, Vec3 goal, ItemType type, std::function<void()> landed = {}) {
  tween::Scale(model, model->transform().localScale() * 1.5f, 0.6f).SetEase(Ease::InExpo);
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Combat/Item_Get_Bullet", 0.5f);
  CommonUtil::Fly3DTo3DOnlyFly(
      *model, goal,
      [model, type, landed = std::move(landed)] {
        if (SoundHandler::instance) {
          if (type == ItemType::Star) {
            SoundHandler::instance->PlayEffectSound("Combat/Star_Get", 1);
          } else {
            SoundHandler::instance->PlayEffectSound("Combat/Coin_Get", 0.5f);
          }
        }
        // The caller's step runs while the model still exists; then the model goes and the ship
        // reacts.
        if (landed) landed();
        Destroy(model);
        Arrive(type);
      },
      1.2f, 1);
}

// Content writes each pair as its item key and level, a coin pair as 3 and its amount.
std::vector<Vec2> PairsOf(const KY_BattleItem& container) {
  std::vector<Vec2> pairs;
  for (const ItemPair& pair : container.Res) pairs.emplace_back(pair.itemId, pair.itemLv);
  return pairs;
}

void SetPairs(KY_BattleItem& container, const std::vector<Vec2>& pairs) {
  // Replaces the former list, so that setting the field twice leaves no doubles.
  container.Res.clear();
  for (const Vec2& pair : pairs) container.Res.emplace_back(RoundToInt(pair.x), RoundToInt(pair.y));
}

}  // namespace

void KY_BattleItem::Describe(Type<KY_BattleItem>& type) {
  type.Field("owner", &KY_BattleItem::owner)
      .Field("Res", &PairsOf, &SetPairs)
      .Field("Star", &KY_BattleItem::Star)
      .Field("itemSuper", &KY_BattleItem::itemSuper)
      .Field("starSuper", &KY_BattleItem::starSuper)
      .Field("facing", &KY_BattleItem::facing);
}

void KY_BattleItem::OnCreate() {
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  // Defenders carry nothing to loot.
  if (battle && battle->isDefenceMode) return Destroy(&object());
  if (battle) battle->allBattleItems.push_back(this);
}

void KY_BattleItem::OnStart() { Place(); }

void KY_BattleItem::Place() {
  if (!facing) return;
  // Over the top of its building, turned to the camera, whatever way the building faces.
  if (owner && owner->myCollider) {
    const Vec3 at = facing->transform().position();
    // Only the height changes: with the collider's top at 2 the display floats at 2.35.
    facing->transform().SetPosition({at.x, owner->myCollider->bounds().max.y + kLift, at.z});
  }
  if (const Ref<Camera> eye = Camera::Main()) facing->transform().SetRotation(eye->transform().rotation());
}

// The display is a snapshot of Res and Star; it follows a later change only when this is called
// again.
void KY_BattleItem::Setup() {
  // Icons and pile templates are looked up by itemId, so it is brought in line with itemType
  // before any use below.
  for (ItemPair& pair : Res) pair.itemId = pair.itemType;
  if (itemSuper) {
    bool anyShown = false;
    for (std::size_t j = 0; j < itemSuper->myImage.size(); ++j) {
      const Ref<Image> image = itemSuper->myImage[j];
      if (!image) continue;
      // Slots past the end of the list, coins and pairs without an id stay hidden: with a coin
      // pair first and a pile second, slot 0 is off and slot 1 on.
      const bool shown = j < Res.size() && Res[j].itemType != ItemType::Coin && Res[j].itemId > 0;
      image->object().SetActive(shown);
      if (shown) {
        image->sprite =
            QN_ImageManager::GetItemImage(CommonUtil::GeneratePrefabKey(Res[j].itemId, Res[j].itemLv));
      }
      anyShown = anyShown || shown;
    }
    // A row of nothing but coins, whose icons are never shown, would be an empty bubble.
    itemSuper->object().SetActive(Res.size() > 1 && anyShown);
  }
  if (starSuper) {
    starSuper->object().SetActive(Star > 0);
    // The order matters: the first entry has to be the row of stars, the second the counter.
    const Ref<SuperBase> row = starSuper->mySuperBase.at(0);
    const Ref<SuperBase> counter = starSuper->mySuperBase.at(1);
    // With 2 stars the row lights its first two objects and the counter is off; with 3 the row is
    // off and the counter reads x3.
    const bool counted = Star > 2;
    row->object().SetActive(!counted);
    counter->object().SetActive(counted);
    if (counted) {
      counter->myText.at(0)->SetText(Format("x{}", Star));
    } else {
      // Bounded by the row's own size too, so a row with fewer objects is not overrun.
      for (int j = 0; j < kStarRow && j < static_cast<int>(row->myObj.size()); ++j) {
        if (row->myObj[j]) row->myObj[j]->SetActive(j < Star);
      }
    }
  }
  // The bubble round both rows goes when neither has anything to show.
  if (itemSuper && starSuper && itemSuper->object().parent() == starSuper->object().parent()) {
    if (const Ref<Object> bubble = itemSuper->object().parent())
      bubble->SetActive(itemSuper->object().activeSelf() || starSuper->object().activeSelf());
  }
  Place();
}

void KY_BattleItem::DropTempItem() {
  if (got) return;
  // Set before the battle is looked up, so a call without a battle also uses up the one drop.
  got = true;
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (!battle) return;
  // Start and goal are taken now as plain values, because the flights begin later, when the
  // container is already inactive.
  const Vec3 goal = battle->ShipPosition();
  const Vec3 here = transform().position();
  // The coins burst out of the building itself, wherever its bubble floats.
  const Vec3 base = owner ? owner->transform().position() : here;
  const bool castle = owner && owner->isMainTarget;
  for (std::size_t i = 0; i < Res.size(); ++i) {
    const ItemPair& pair = Res[i];
    if (pair.itemType == ItemType::Coin) {
      // Coins are booked at level 1 with the amount as the count, other loot at its own level with
      // a count of 1: a coin pair of 50 adds 50, a pile pair of level 2 adds one pile.
      battle->AddItemToTempItem(ItemType::Coin, 1, pair.itemLv);
      const Ref<Object> coins = Instantiate(
          *LoadTemplate(castle ? "Flying/KY_Drop_Castle" : "Flying/KY_Drop_Building"), base, kNoTurn);
      // It reads the amount a moment after it is enabled.
      if (const Ref<KY_Drop> drop = coins->GetComponent<KY_Drop>()) drop->amount = pair.itemLv;
      continue;
    }
    if (pair.itemId <= 0) continue;
    // Booked before the template is loaded, so a missing pile costs the flight and not the loot.
    battle->AddItemToTempItem(pair.itemId, pair.itemLv, 1);
    const Ref<Object> pileTemplate =
        LoadTemplate(Format("Battle/{}", CommonUtil::GeneratePrefabKey(pair.itemId, pair.itemLv)));
    if (!pileTemplate) {
      LogError("no pile Battle/{} for the loot of {}",
               CommonUtil::GeneratePrefabKey(pair.itemId, pair.itemLv), object().path());
      continue;
    }
    const Ref<Object> pile = Instantiate(*pileTemplate, here, kNoTurn);
    const Ref<KY_BattleResources> resource = pile->GetComponent<KY_BattleResources>();
    const Ref<Object> model = resource ? resource->objOnly : nullptr;
    if (model) {
      if (resource->tail) Instantiate(*resource->tail, model)->transform().SetLocalPosition(Vec3(0));
      // Detached before the pile is destroyed below, which would otherwise take the model with it.
      model->SetParent(nullptr);
      const ItemType type = pair.itemType;
      // The delay follows the place in Res, coins included: the third pair takes off after 1
      // second, so the models leave one after another.
      DelayedCall(model, static_cast<float>(i) * 0.5f, [model, goal, type] { FlyToShip(model, goal, type); });
    } else {
      // Booked all the same: only the flight is lost.
      LogError("the pile {} has no model to fly to the ship", pileTemplate->name);
    }
    // Only its model was wanted; the pile itself must not be collected again.
    if (resource) resource->die = true;
    Destroy(pile);
  }
  if (Star > 0) {
    // All the stars are booked now under one entry; a single crown flies for them 1.5 seconds
    // later.
    battle->AddItemToTempItem(ItemType::Star, 1, Star);
    DelayedCall(this, 1.5f, [here, goal] {
      const Ref<Object> crown = Instantiate(*LoadTemplate("Flying/FlyingCrown"), here, kNoTurn);
      Instantiate(*LoadTemplate("Flying/FlyingCrown_Particle"), here, kNoTurn);
      // The second burst appears half a unit above the point the crown flies to.
      const Vec3 landing = goal + Vec3(0, 0.5f, 0);
      FlyToShip(crown, goal, ItemType::Star,
                [landing] { Instantiate(*LoadTemplate("Flying/FlyingCrown_Particle"), landing, kNoTurn); });
    });
  }
  // Called once after the last booking, not for each pair.
  battle->RefreshBattleLeftTop();
  object().SetActive(false);
}
