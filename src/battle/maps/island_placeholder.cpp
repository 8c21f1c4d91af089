/*
 * Replaces a placeholder with a clone of the template it names, placed beneath it. OnCreate takes
 * the first kind whose flag is set, in the order tile, pile, enemy, building, and treats the rest
 * as plain objects; Validate tests the template in the same order without cloning. Piles and units
 * are posed twice through Reapply, at once and again after a short delay, whereas tiles and plain
 * objects are posed once.
 */
#include "battle/maps/island_placeholder.h"

#include "battle/field/field_pieces.h"
#include "board/islands/island_block.h"
#include "engine/animation/tween.h"
#include "engine/navigation/path_agent.h"
#include "engine/scene/world.h"
#include "platform/quality/super_constant.h"

using namespace engine;

namespace {

// The units' own start may move them; the pose is given again once it has run.
constexpr float kPileSettle = 0.1f;
constexpr float kBuildingSettle = 0.1f;
// Also the time for which an enemy's PathAgent stays switched off, as Reapply's callback turns it
// on again.
constexpr float kEnemySettle = 1;

// Values relative to the clone's parent, so a clone must hang under its final parent before
// ApplyTo runs.
struct Pose {
  Vec3 position, rotation, scale;

  void ApplyTo(Object& clone) const {
    clone.transform().SetLocalPosition(position);
    clone.transform().SetLocalEulerAngles(rotation);
    clone.transform().SetLocalScale(scale);
  }
};

// A clone that is created at once, whether or not the template's root is active.
Object& CloneActive(const Object& source, Object& parent) {
  std::unique_ptr<Object> dormant = CloneTree(source);
  dormant->SetActive(true);
  return parent.Adopt(std::move(dormant));
}

// Sets the pose now and once more after the delay, then runs the optional callback, so the
// callback sees the clone in its given place. The clone may be destroyed in the meantime; the held
// reference is tested first, and neither step happens if it is gone.
void Reapply(Object& clone, const Pose& pose, float seconds, std::function<void(Object&)> then = {}) {
  pose.ApplyTo(clone);
  const Ref<Object> held = clone;
  DelayedCall(clone, seconds, [held, pose, then = std::move(then)] {
    if (!held) return;
    pose.ApplyTo(*held);
    if (then) then(*held);
  });
}

}  // namespace

void SuperOnAwakeBattleIslandBlock::Describe(Type<SuperOnAwakeBattleIslandBlock>& type) {
  type.Field("prefabName", &SuperOnAwakeBattleIslandBlock::prefabName)
      .Field("isIslandBlock", &SuperOnAwakeBattleIslandBlock::isIslandBlock)
      .Field("isRes", &SuperOnAwakeBattleIslandBlock::isRes)
      .Field("isEnemy", &SuperOnAwakeBattleIslandBlock::isEnemy)
      .Field("isBuilding", &SuperOnAwakeBattleIslandBlock::isBuilding)
      .Field("moveY", &SuperOnAwakeBattleIslandBlock::moveY)
      .Field("localPos", &SuperOnAwakeBattleIslandBlock::localPos)
      .Field("localRot", &SuperOnAwakeBattleIslandBlock::localRot)
      .Field("scaler", &SuperOnAwakeBattleIslandBlock::scaler)
      .Field("layer", &SuperOnAwakeBattleIslandBlock::layer);
}

void SuperOnAwakeBattleIslandBlock::Validate() const {
  // An empty name is allowed and makes nothing, here and in OnCreate.
  if (prefabName.empty()) return;
  const Ref<Object> source = LoadTemplate(prefabName);
  if (!source) throw std::invalid_argument(Format("there is no template `{}`", prefabName));
  // The kinds in the order in which they are tested.
  const auto require = [&](bool has, std::string_view what) {
    if (!has) throw std::invalid_argument(Format("`{}` is no {}", prefabName, what));
  };
  // The chain must keep OnCreate's order: with both isIslandBlock and isRes set, the template is
  // cloned as a tile and so must be checked as one. A plain object needs no particular component.
  if (isIslandBlock) {
    require(source->GetComponent<IslandBlock>() != nullptr, "island tile");
  } else if (isRes) {
    require(source->GetComponent<KY_BattleResources>() != nullptr, "resource pile");
  } else if (isEnemy || isBuilding) {
    require(source->GetComponent<KY_AStarBase>() != nullptr, "battle unit");
  }
}

void SuperOnAwakeBattleIslandBlock::OnCreate() {
  if (prefabName.empty()) return;
  const Ref<Object> source = LoadTemplate(prefabName);
  if (!source) throw std::runtime_error(Format("there is no template `{}`", prefabName));
  const Pose pose{localPos, localRot, scaler};

  if (isIslandBlock) {
    Object& tile = CloneActive(*source, object());
    const Ref<IslandBlock> block = tile.GetComponent<IslandBlock>();
    if (!block) throw std::runtime_error(Format("`{}` is no island tile", prefabName));
    // The tile keeps no board logic in battle: it only stands there.
    block->SetEnabled(false);
    // A tile ignores localPos and localRot and sits square on its placeholder; only scaler and
    // moveY shape it. The height goes to the movable part, so the tile's root stays at the
    // placeholder's level.
    tile.transform().SetLocalPosition(Vec3(0));
    if (block->movable) block->movable->transform().SetLocalPosition({0, moveY, 0});
    tile.transform().SetLocalRotation(Quat(1, 0, 0, 0));
    tile.transform().SetLocalScale(scaler);
    // The water shadow is shown only at quality settings above 1, the sea bed's at all of them.
    if (block->waterShadow) block->waterShadow->SetActive(SuperConstant::QualitySettingNum > 1);
    if (block->seaBedShadow) block->seaBedShadow->SetActive(true);
    tile.SetActive(true);
  } else if (isRes) {
    Object& pile = CloneActive(*source, object());
    const Ref<KY_BattleResources> resources = pile.GetComponent<KY_BattleResources>();
    if (!resources) throw std::runtime_error(Format("`{}` is no resource pile", prefabName));
    // Set on the clone, so the template and other clones keep their own type.
    resources->myType = MyTypeEnum::EnemyRes;
    Reapply(pile, pose, kPileSettle);
  } else if (isEnemy) {
    Object& unit = CloneActive(*source, object());
    const Ref<KY_AStarBase> enemy = unit.GetComponent<KY_AStarBase>();
    if (!enemy) throw std::runtime_error(Format("`{}` is no battle unit", prefabName));
    // It waits where it is put until the field has settled.
    if (const Ref<PathAgent> agent = unit.GetComponent<PathAgent>()) agent->SetEnabled(false);
    enemy->myType = MyTypeEnum::Enemy;
    Reapply(unit, pose, kEnemySettle, [](Object& settled) {
      if (const Ref<PathAgent> agent = settled.GetComponent<PathAgent>()) agent->SetEnabled(true);
    });
  } else if (isBuilding) {
    // At the template's own position, then under the placeholder where it stands.
    Object& building = CloneActive(*source, world().sceneRoot());
    const Ref<KY_AStarBase> unit = building.GetComponent<KY_AStarBase>();
    if (!unit) throw std::runtime_error(Format("`{}` is no battle unit", prefabName));
    unit->myType = MyTypeEnum::EnemyBuilding;
    // Reparenting keeps the world pose for the moment; Reapply then sets localPos, localRot and
    // scaler relative to the placeholder. Posing before this line would place the building
    // relative to the scene's root instead.
    building.SetParent(&object(), Keep::WorldPose);
    Reapply(building, pose, kBuildingSettle);
  } else {
    Object& plain = CloneActive(*source, object());
    pose.ApplyTo(plain);
    // A layer of 0 or less leaves the clone on the template's own layer.
    if (layer > 0) plain.layer = layer;
  }
}
