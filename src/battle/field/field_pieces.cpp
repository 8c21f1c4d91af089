/*
 * Runs the pieces of a battle field that stand beside the fighting units. Walls register with the
 * battle manager when they are created and pair up with their neighbours at start, so links and
 * connectors rest on positions that were rounded before. A collected pile is booked as a loss in
 * defence and as loot otherwise, and in the second case its model flies to the ship. Boss markers
 * are found by id through one static map.
 */
#include "battle/field/field_pieces.h"

#include "battle/feedback/combat_feedback.h"
#include "battle/scene/battle_manager.h"
#include "battle/ship/ship_point.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/physics/collider.h"
#include "services/common_util.h"
#include "services/images/image_manager.h"
#include "services/sound/sound_handler.h"
#include "services/widgets/super_base.h"

using namespace engine;

namespace {

// Walls whose heights differ by more are linked, but no connector could join them.
constexpr float kLevelTolerance = 0.25f;

Ref<KY_ShipPoint> BattleShipPoint() {
  const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance;
  return anchors ? anchors->shipPoint : nullptr;
}

// One side of a wall: the neighbour's offset, the links on both walls and the connector's pose.
struct WallSide {
  int dx, dz;
  // link and connector are members of the wall that searches, back and backConnector of its
  // neighbour, so each row has to name opposite sides.
  Ref<KY_Wall> KY_Wall::*link;
  Ref<KY_Wall> KY_Wall::*back;
  Ref<SuperBase> KY_Wall::*connector;
  Ref<SuperBase> KY_Wall::*backConnector;
  float yaw;
};

// The rows come in mirrored pairs: a neighbour at +x is linked_up for this wall, and this wall is
// linked_down for it. Connectors along z are turned by 90 degrees.
const WallSide kWallSides[] = {
    {1, 0, &KY_Wall::linked_up, &KY_Wall::linked_down, &KY_Wall::linked_up_Obj, &KY_Wall::linked_down_Obj, 0},
    {-1, 0, &KY_Wall::linked_down, &KY_Wall::linked_up, &KY_Wall::linked_down_Obj, &KY_Wall::linked_up_Obj,
     0},
    {0, 1, &KY_Wall::linked_left, &KY_Wall::linked_right, &KY_Wall::linked_left_Obj,
     &KY_Wall::linked_right_Obj, 90},
    {0, -1, &KY_Wall::linked_right, &KY_Wall::linked_left, &KY_Wall::linked_right_Obj,
     &KY_Wall::linked_left_Obj, 90},
};

}  // namespace

void KY_Wall::Describe(Type<KY_Wall>& type) {
  type.Base<KY_AStarBase>().Field("LinkedWallRef", &KY_Wall::LinkedWallRef);
}

void KY_Wall::Validate() const {
  if (LinkedWallRef && !LinkedWallRef->GetComponent<SuperBase>())
    throw std::logic_error(Format("the connector {} of a wall needs a SuperBase", LinkedWallRef->name));
}

void KY_Wall::OnCreate() {
  // Walls stand on whole tiles, so that neighbours are found by exact positions.
  const Vec3 at = transform().position();
  transform().SetPosition({std::round(at.x), at.y, std::round(at.z)});
  // Entered in the list once it stands on its tile, because other walls compare positions through
  // this list in OnStart.
  if (const Ref<KY_BattleManager> battle = KY_BattleManager::instance) battle->allWalls.push_back(this);
  KY_AStarBase::OnCreate();
}

void KY_Wall::OnStart() {
  if (const Ref<KY_BattleManager> battle = KY_BattleManager::instance) {
    const Vec3 p = transform().position();
    for (const Ref<KY_Wall>& other : battle->allWalls) {
      if (!other || other.get() == this) continue;
      const Vec3 q = other->transform().position();
      for (const WallSide& side : kWallSides) {
        // Both positions are whole numbers here, so the exact comparison finds the next tile; a
        // diagonal neighbour matches no row.
        if (q.x != p.x + static_cast<float>(side.dx) || q.z != p.z + static_cast<float>(side.dz)) continue;
        // The links are set on both walls before the height is tested, so walls on different
        // levels are linked as well.
        this->*side.link = other;
        (*other).*side.back = this;
        // Whichever wall of a pair starts first builds the connector; the second finds it set and
        // skips. Heights 1 and 1.2 are joined, 1 and 1.5 only linked.
        if (this->*side.connector || (*other).*side.backConnector || std::abs(p.y - q.y) > kLevelTolerance ||
            !LinkedWallRef)
          continue;
        // Halfway to the neighbour, at this wall's own height: from (3, 1, 5) towards +x the
        // connector stands at (3.5, 1, 5).
        const Vec3 middle = p + Vec3(side.dx, 0, side.dz) * 0.5f;
        const Ref<Object> piece =
            Instantiate(*LinkedWallRef, middle, Euler({0, side.yaw, 0}), object().parent());
        const Ref<SuperBase> joint = piece->GetComponent<SuperBase>();
        // Both walls hold the same connector, so the fall of either one can remove it.
        this->*side.connector = joint;
        (*other).*side.backConnector = joint;
      }
    }
  }
  KY_AStarBase::OnStart();
}

void KY_Wall::OnDestroy() {
  if (const Ref<KY_BattleManager> battle = KY_BattleManager::instance)
    std::erase(battle->allWalls, Ref<KY_Wall>(this));
  KY_AStarBase::OnDestroy();
}

void KY_Wall::SetDie() {
  KY_AStarBase::SetDie();
  // A fallen wall leaves a gap: the connectors on its sides go, also those it shared.
  for (const WallSide& side : kWallSides) {
    if (const Ref<SuperBase> joint = this->*side.connector) Destroy(&joint->object());
  }
}

void KY_BattleResources::Describe(Type<KY_BattleResources>& type) {
  type.Base<KY_BattleSuperBase>()
      .Field("res_type", &KY_BattleResources::res_type)
      .Field("res_lv", &KY_BattleResources::res_lv)
      .Field("objOnly", &KY_BattleResources::objOnly)
      .Field("tail", &KY_BattleResources::tail);
}

void KY_BattleResources::OnCreate() {
  KY_BattleSuperBase::OnCreate();
  if (const Ref<KY_BattleManager> battle = KY_BattleManager::instance) {
    battle->allResources.push_back(this);
    myCollider = GetComponent<Collider>();
  }
}

void KY_BattleResources::SetDie() {
  if (die) return;
  die = true;
  // Out of sight at once, but destroyed half a second later, after the steps below have read its
  // fields and position.
  object().SetActive(false);
  DestroyAfter(&object(), 0.5f);
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (!battle) return;

  if (battle->isDefenceMode) {
    // The enemies carry it off the home islands.
    battle->AddItemToLostItem(res_type, res_lv, 1);
    // The saved map is keyed by position, so the key has to be made from the place where the pile
    // stands.
    SaveDataManager::GetProfile().gridMap.erase(
        CommonUtil::ConvertVectorToPositionKey(Ref<Object>(&object())));
    return;
  }
  battle->AddItemToTempItem(res_type, res_lv, 1);
  if (const Ref<Object> model = objOnly) {
    if (tail) Instantiate(*tail, model)->transform().SetLocalPosition(Vec3(0));
    // Out of the pile, which is gone, so that the model stays in sight on its way to the ship.
    model->SetParent(nullptr);
    tween::Scale(model, model->transform().localScale() * 1.5f, 0.6f).SetEase(Ease::InExpo);
    if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Combat/Item_Get_Bullet", 0.5f);
    const ItemType type = res_type;
    // The callback holds the model and a copy of the type, not the pile, which may be destroyed
    // before the flight ends.
    CommonUtil::Fly3DTo3DOnlyFly(
        *model, battle->ShipPosition(),
        [model, type] {
          if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Combat/Coin_Get", 0.5f);
          Destroy(model);
          if (const Ref<KY_ShipPoint> ship = BattleShipPoint()) {
            ship->ShipJumpSmall();
            ship->ShowShipRewardText(type, 1, QN_ImageManager::GetItemImage(type));
          }
        },
        1.2f, 1);
  }
  battle->RefreshBattleLeftTop();
}

void BossTarget::Describe(Type<BossTarget>& type) {
  type.Field("bossId", &BossTarget::bossId)
      .Field("dropToDiePosition", &BossTarget::dropToDiePosition)
      .Field("gemBonus", &BossTarget::gemBonus);
}

void BossTarget::OnCreate() {
  // try_emplace leaves an existing entry as it is, which is how the first marker keeps its id.
  const auto [entry, added] = bossMap.try_emplace(bossId, this);
  // Two markers of one boss would make the mission's target a matter of chance: the first one stands.
  if (!added && entry->second && entry->second.get() != this)
    LogError("{}: boss {} has a marker already at {}", object().path(), bossId,
             entry->second->object().path());
  // An entry that has become empty is taken over by this marker.
  if (!entry->second) entry->second = this;
}

void BossTarget::OnDestroy() { bossMap.clear(); }

// Gives an empty reference for an id without a marker, so callers have to test the result.
Ref<BossTarget> BossTarget::GetTarget(int bossId) {
  const auto found = bossMap.find(bossId);
  return found == bossMap.end() ? nullptr : found->second;
}

void BattleProtection::OnTriggerEnter(Collider& other) {
  // The collider may sit on a child of the unit, so the unit is sought up the tree and the tag is
  // read from the unit's own object.
  const Ref<KY_AStarBase> unit = other.object().GetComponentInParent<KY_AStarBase>();
  if (!unit) return;
  const std::string& tag = unit->object().tag;
  if (tag == "Player" || tag == "Enemy") unit->GetHit(999999, nullptr);
}

void OwnSideModel::OnStart() {
  const Ref<KY_BattleSuperBase> member = object().GetComponentInParent<KY_BattleSuperBase>();
  const Ref<ModelRenderer> renderer = GetComponent<ModelRenderer>();
  // The template's model stays unless a replacement is set, the member is on the player's side and
  // this very object has a renderer.
  if (model && member && member->OwnSide() && renderer) renderer->SetModel(model);
}
