// A shot on a ballistic arc towards its target's middle, which deals its shooter's attack where it lands.
#pragma once

#include "engine/scene/component.h"

class KY_AStarBase;

class ProjectileMover : public engine::Component {
 public:
  static void Describe(engine::Type<ProjectileMover>& type);
  void OnFrame(float dt) override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetStart();
  void DoDamage(KY_AStarBase* target, KY_AStarBase* owner);
  void DestroyFunction();

  engine::Ref<engine::Object> DestroyObj;  // the impact's template
  float speed = 15;
  float height = 20;
  float rangeDist = 0;  // splash radius; 0 hits the target alone
  engine::Ref<KY_AStarBase> myOwner;
  engine::Ref<KY_AStarBase> target;
  engine::Vec3 targetVec3{0};
  engine::Vec3 startPt{0};
  float verticalSpeed = 0, angleSpeed = 0, angle = 0, time = 0;
  engine::Vec3 moveDirection{0};

 private:
  void UpdateAim();
  bool done_ = false;
  int ownerAtk_ = 0;
  int ownerType_ = -1;  // the shooter's side, kept for a shooter that is gone by the time it lands
};
