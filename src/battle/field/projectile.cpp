#include "battle/field/projectile.h"

#include "battle/scene/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/animation/tween.h"
#include "engine/physics/collider.h"

using namespace engine;

namespace {

// Closer than this to its aim point, a shot has landed.
constexpr float kLanding = 0.5f;
constexpr float kLifetime = 5;

bool OwnSideType(int type) {
  return type == MyTypeEnum::MyArmy || type == MyTypeEnum::MyBuilding || type == MyTypeEnum::MyHero;
}

}  // namespace

void ProjectileMover::Describe(Type<ProjectileMover>& type) {
  type.Field("DestroyObj", &ProjectileMover::DestroyObj)
      .Field("speed", &ProjectileMover::speed)
      .Field("height", &ProjectileMover::height)
      .Field("rangeDist", &ProjectileMover::rangeDist);
}

void ProjectileMover::UpdateAim() {
  // A target whose collider is off (it died, or went) leaves the last aim point standing.
  if (target && target->myCollider && target->myCollider->running())
    targetVec3 = target->myCollider->bounds().center();
}

void ProjectileMover::SetStart() {
  UpdateAim();
  startPt = transform().position();
  if (myOwner) {
    ownerAtk_ = myOwner->currentAtk();
    ownerType_ = myOwner->myType;
  }
  const float t = Distance(startPt, targetVec3) / speed * 0.5f;
  verticalSpeed = height * t;
  transform().LookAt(targetVec3);
  angle = glm::degrees(std::atan(verticalSpeed / speed));
  const Vec3 turned = transform().eulerAngles();
  transform().SetEulerAngles({-angle, turned.y, turned.z});
  angleSpeed = t > 0 ? angle / t : 0;
  moveDirection = targetVec3 - startPt;
  DestroyAfter(&object(), kLifetime);
}

void ProjectileMover::OnFrame(float dt) {
  if (done_) return;
  UpdateAim();
  const float t = Distance(startPt, targetVec3) / speed * 0.5f;
  verticalSpeed = height * t;
  angleSpeed = t > 0 ? angle / t : 0;
  time += dt;
  // The way across is fixed at the start: a target that moves far enough is missed.
  const Vec3 across = Normalized(moveDirection) * speed * dt;
  transform().SetPosition(transform().position() + across + kUp * (verticalSpeed - time * height) * dt);
  const Vec3 turned = transform().eulerAngles();
  transform().SetEulerAngles({angleSpeed * time - angle, turned.y, turned.z});
  if (Distance(transform().position(), targetVec3) < kLanding) DoDamage(target.get(), myOwner.get());
}

void ProjectileMover::OnTriggerEnter(Collider& other) {
  if (done_ || !target) return;
  const Ref<KY_AStarBase> unit = other.object().GetComponentInParent<KY_AStarBase>();
  if (unit.get() != target.get()) return;
  const std::string& tag = unit->object().tag;
  if (tag == "Enemy" || tag == "Player") DoDamage(unit.get(), myOwner.get());
}

void ProjectileMover::DoDamage(KY_AStarBase* struck, KY_AStarBase* owner) {
  if (done_) return;
  done_ = true;
  // A shooter that is gone still deals what it had when it shot.
  const int atk = owner ? owner->currentAtk() : ownerAtk_;
  const int side = owner ? static_cast<int>(owner->myType) : ownerType_;
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (rangeDist > 0) {
    if (battle) {
      // A splash falls on the side opposite its shooter.
      const auto& list = OwnSideType(side) ? battle->allEnemies : battle->allHeros;
      const Vec3 at = transform().position();
      // A copy: a blow may end the battle, whose sweep goes through the same list.
      const std::vector<Ref<KY_BattleSuperBase>> near = list;
      for (const Ref<KY_BattleSuperBase>& entry : near) {
        const Ref<KY_AStarBase> unit = entry ? entry.As<KY_AStarBase>() : nullptr;
        if (unit && Distance(unit->transform().position(), at) <= rangeDist) unit->GetHit(atk, owner);
      }
    }
  } else if (struck) {
    struck->GetHit(atk, owner);
  }
  DestroyFunction();
}

void ProjectileMover::DestroyFunction() {
  done_ = true;
  if (const Ref<Collider> collider = GetComponent<Collider>()) collider->SetEnabled(false);
  if (DestroyObj) Instantiate(*DestroyObj, transform().position(), Quat(1, 0, 0, 0));
  Destroy(&object());
}
