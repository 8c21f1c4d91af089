/*
 * Plays effects on the map and holds the small components that go with them: flying texts, a
 * countdown with an action at its end, coins that fly to the ship, and objects that build or place
 * a model when they start. The effect calls create a template by path, place it and let it go;
 * only the firework is remembered, so that it can be taken away. Longer shows are chains of delays
 * and tweens whose lengths have to agree, since the end of one step stands for the end of others.
 */
#include "board/effects/map_effects.h"

#include "battle/feedback/combat_feedback.h"
#include "battle/ship/ship_point.h"

#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "board/items/item_factory.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "platform/quality/super_constant.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "services/images/image_manager.h"
#include "services/lazy_utils.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

// An effect as a child of `parent`, at a local position; with `removeFromParent` it then stays where it is
// but hangs under the parent's parent.
Ref<Object> PlaceEffect(std::string_view path, Object& parent, Vec3 local = Vec3(0),
                        bool removeFromParent = false) {
  const Ref<Object> effect = Instantiate(path, &parent);
  // Set while the effect still hangs under parent, because the position is in the parent's own
  // coordinates.
  effect->transform().SetLocalPosition(local);
  // From here on the effect no longer moves with parent or vanishes with it.
  if (removeFromParent) effect->SetParent(parent.parent());
  return effect;
}

}  // namespace

void MapEffectUtils::PlayHeroAppear(Object& parent, bool removeFromParent) {
  PlaceEffect("Particle/Tower_PillarBlast", parent, Vec3(0), removeFromParent);
}

void MapEffectUtils::PlayMergeRing(Object& parent, bool removeFromParent) {
  PlaceEffect("Particle/Merge_Map_Ring", parent, Vec3(0), removeFromParent);
}

void MapEffectUtils::PlayUpgradeZoomEffect(Object& parent) {
  PlaceEffect("Particle/UpgradeBuilding_Reveal", parent, {0, -1.25f, 0});
}

void MapEffectUtils::PlayFireWorkEffect(Object& parent) {
  // At most one firework is kept at a time, so the last one goes before its reference is
  // overwritten.
  ClearFirework();
  fireworkCache = PlaceEffect("Particle/UpgradeBuilding_Firework", parent, {0, -1.25f, 0});
}

void MapEffectUtils::ClearFirework() {
  // With no firework kept this does nothing, so it may be called at any time.
  if (fireworkCache) Destroy(fireworkCache);
  fireworkCache = nullptr;
}

void MapEffectUtils::PlayDragUpgradeItem(Object& parent) { PlaceEffect("Particle/Tower_LifeBlast", parent); }

void MapEffectUtils::PlayStarExplosion(const Object& at) {
  const Ref<Object> effect = Instantiate("Particle/Star_Explosion");
  // Placed in the world and not under the object, so the stars stay even if that object goes.
  effect->transform().SetPosition(at.transform().position());
}

// Takes the target over: after a blast and a pause of 0.08 seconds it spins along an arc to
// endPosition and is destroyed there, about 0.68 seconds after the call. Callers must not count on
// the object after that.
void MapEffectUtils::PlayKickToKillTarget(Object& target, Vec3 endPosition) {
  Instantiate("Particle/ExplosionOnMap")->transform().SetPosition(target.transform().position());
  // The steps below hold this reference and test it, as the target may be destroyed by others
  // while it flies.
  const Ref<Object> kicked = target;
  DelayedCall(target, 0.08f, [kicked, endPosition] {
    if (!kicked) return;
    tween::MoveX(kicked, endPosition.x, 0.6f);
    tween::RotateAroundLocal(kicked, kForward, 720, 0.6f);
    // The way up and the way down take 0.3 seconds each, as long together as the sideways tweens.
    // For an end height of 0 the peak is at 5.
    tween::MoveY(kicked, endPosition.y + 5, 0.3f).SetEase(Ease::OutQuad).OnComplete([kicked, endPosition] {
      if (kicked) tween::MoveY(kicked, endPosition.y, 0.3f).SetEase(Ease::InCubic);
    });
    // All moves end together, so the end of this one serves as the landing: the splash appears
    // where the target is, and the target goes.
    tween::MoveZ(kicked, endPosition.z, 0.6f).OnComplete([kicked] {
      if (!kicked) return;
      Instantiate("Particle/WaterSplashOnMap")->transform().SetPosition(kicked->transform().position());
      Destroy(kicked);
    });
  });
}

void KY_MapFlyText::Describe(Type<KY_MapFlyText>& type) {
  type.Field("theAni", &KY_MapFlyText::theAni)
      .Field("theText", &KY_MapFlyText::theText)
      .Operation("FlyEnd", &KY_MapFlyText::FlyEnd);
}

void KY_MapFlyText::FlyText(std::string_view content, Vec3 position) { FlyText(content, position, kWhite); }

void KY_MapFlyText::FlyText(std::string_view content, Vec3 position, Color color) {
  // Each call makes an object of its own, so several texts can fly at once; FlyEnd destroys it.
  const Ref<KY_MapFlyText> text = Instantiate<KY_MapFlyText>("Prefabs/Map3DFlyText");
  text->transform().SetLocalScale(Vec3(1));
  text->Setup(content, position, color);
}

void KY_MapFlyText::Setup(std::string_view content, Vec3 position, Color color) {
  // The prefab has to bind theText.
  theText->SetText(content);
  theText->color = color;
  transform().SetPosition(position);
}

void KY_MapFlyText::FlyEnd() { Destroy(&object()); }

void KY_BuildingFloat_DeadHero::Describe(Type<KY_BuildingFloat_DeadHero>& type) {
  type.Field("restoreTimer", &KY_BuildingFloat_DeadHero::restoreTimer);
}

void KY_BuildingFloat_DeadHero::SetTimer(Ticks end, Action action) {
  // A moment on the clock of QN_TimeUtils, not a length of time. A second call replaces both the
  // moment and the action, and a moment already past fires on the next frame.
  endTime = end;
  endAction = std::move(action);
  StartCount = true;
}

void KY_BuildingFloat_DeadHero::OnFrame(float /*dt*/) {
  if (!StartCount) return;
  const Ticks remaining = endTime - QN_TimeUtils::GetTimeNow();
  // Zero still counts as waiting; the action runs on the first frame after the end.
  if (remaining >= 0) {
    if (restoreTimer) restoreTimer->SetText(LazyUtils::ToTimeLeft_1H(remaining));
    return;
  }
  // The count is stopped and the action moved out before it is called, so the action runs once and
  // may itself call SetTimer without its new values being wiped.
  StartCount = false;
  if (Action action = std::exchange(endAction, nullptr)) action();
}

void GameArmyHelper::AddHeroOrBuilding(int heroId, IslandBlock* specificIsland, bool needEffect) {
  SaveDataManager::GetProfile().templootMap.clear();
  Ref<IslandBlock> tile = specificIsland;
  // Without a given tile the hero goes to a free one on the screen; if there is none, nothing is
  // created.
  if (!tile) tile = DragBlockManager::GetFreeIslandOnScreen();
  if (!tile || !DragBlockFactory::instance) return;
  UserProfile::RegisterGridItem(tile->PositionKey, heroId);
  const Ref<DragBlock> hero = DragBlockFactory::instance->InitDragItem(heroId, *tile);
  if (!hero) return;
  if (hero->animator) {
    hero->animator->SetEnabled(true);
    hero->animator->SetTrigger("Show");
  }
  MapEffectUtils::PlayHeroAppear(hero->object(), false);
  // needEffect governs only the shake and the sound. The pillar effect above plays either way.
  if (!needEffect) return;
  TouchCamera::ShakeCameraElastic(0.1f);
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Town/Tower_Hero_ShowUp", 0.6f);
}

void KY_Drop::Describe(Type<KY_Drop>& type) {
  type.Field("target", &KY_Drop::target)
      .Field("particle", &KY_Drop::particle)
      .Field("particleSmall", &KY_Drop::particleSmall)
      .Field("objHere", &KY_Drop::objHere)
      .Field("amount", &KY_Drop::amount);
}

void KY_Drop::OnEnable() {
  const Ref<KY_Drop> self = this;
  // The count is read 0.1 seconds after enabling, so an amount set right after that still holds.
  DelayedCall(self, 0.1f, [self] {
    // Hides the pieces beyond the amount: for 3 of 5 pieces, those at index 3 and 4. A negative
    // amount is taken as 0 and hides them all; unchecked, it would turn into a huge unsigned index
    // and hide none.
    for (std::size_t i = std::max(self->amount, 0); i < self->objHere.size(); ++i) {
      if (self->objHere[i]) self->objHere[i]->object().SetActive(false);
    }
  });
  DelayedCall(self, 1.5f, [self] { self->Fly(); });
}

void KY_Drop::Fly() {
  const Ref<Object> goal = shipGoal;
  // Without a ship to fly to, the pieces stay where they lie and no reward text is shown.
  if (!goal) return;
  const Vec3 at = goal->transform().position() + Vec3(0, 0.5f, 0);
  // The amount may exceed the pieces at hand: 8 coins with 5 pieces send 5 flying, while the
  // reward text still says 8.
  for (int i = 0; i < std::min<int>(amount, static_cast<int>(objHere.size())); ++i) {
    const Ref<KY_DropObject> piece = objHere[i];
    if (!piece) continue;
    // Cut loose from the drop, so that a piece's flight does not depend on what becomes of its
    // parent.
    piece->object().SetParent(nullptr);
    if (piece->tail) piece->tail->SetActive(true);
    if (particleSmall) Instantiate(*particleSmall)->transform().SetPosition(piece->transform().position());
    if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Combat/Item_Get_Bullet", 0.5f);
    const Ref<Object> flying = &piece->object();
    CommonUtil::Fly3DTo3DOnlyFly(
        *flying, at,
        [flying] {
          if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Combat/Coin_Get_Big", 0.5f);
          Destroy(flying);
        },
        1, 1);
  }
  const Ref<KY_Drop> self = this;
  DelayedCall(self, 0.6f, [self, at] {
    if (self->particle) Instantiate(*self->particle)->transform().SetPosition(at);
  });
  // The coins land after their one-second flight: the ship takes them aboard once, whatever their number.
  DelayedCall(self, 1, [self] {
    const Ref<QN_WorldSpaceCanvas> field = QN_WorldSpaceCanvas::instance;
    if (!field || !field->shipPoint) return;
    field->shipPoint->ShipJumpSmall();
    field->shipPoint->ShowShipRewardText(ItemType::Coin, self->amount,
                                         QN_ImageManager::GetItemImage(ItemType::Coin));
  });
}

void KY_OnAwakeCreateModel::Describe(Type<KY_OnAwakeCreateModel>& type) {
  type.Field("modelName", &KY_OnAwakeCreateModel::modelName)
      .Field("isBattle", &KY_OnAwakeCreateModel::isBattle);
}

void KY_OnAwakeCreateModel::OnCreate() {
  // An object with no model name stays empty; a name such as "Boat" creates "Model/Boat" as a
  // child.
  if (modelName.empty()) return;
  const Ref<Object> model = Instantiate(Format("Model/{}", modelName), &object());
  model->transform().SetLocalPosition(Vec3(0));
  // In battle the model keeps its parent's facing; elsewhere it is turned by -90 degrees about the
  // y axis. The layer goes to the children too, so that the whole model is on one layer.
  if (isBattle) {
    model->SetLayerWithChildren(8);
    model->transform().SetLocalEulerAngles(Vec3(0));
  } else {
    model->SetLayerWithChildren(9);
    model->transform().SetLocalEulerAngles({0, -90, 0});
  }
  model->SetActive(true);
}

void SuperOnAwakeCreateMapObject::Describe(Type<SuperOnAwakeCreateMapObject>& type) {
  type.Field("prefab", &SuperOnAwakeCreateMapObject::prefab)
      .Field("prefabName", &SuperOnAwakeCreateMapObject::prefabName)
      .Field("isShadow", &SuperOnAwakeCreateMapObject::isShadow)
      .Field("QualityCreate", &SuperOnAwakeCreateMapObject::QualityCreate);
}

// Reports a wrong name with an exception, whereas OnCreate would quietly create nothing. An empty
// name is valid, as prefab is used then.
void SuperOnAwakeCreateMapObject::Validate() const {
  if (!prefabName.empty() && !LoadTemplate(prefabName)) {
    throw std::invalid_argument(Format("there is no template `{}`", prefabName));
  }
}

void SuperOnAwakeCreateMapObject::OnCreate() {
  // QualityCreate is the lowest setting that gets the object: with 2, settings 2 and above create
  // it and setting 1 does not.
  if (SuperConstant::QualitySettingNum < QualityCreate) return;
  // If both are given, the name wins over the prefab.
  const Ref<Object> source = prefabName.empty() ? prefab : LoadTemplate(prefabName);
  if (!source) return;
  const Ref<Object> made = Instantiate(*source, &object());
  // Whatever offset or turn the template carries is dropped, so the copy sits exactly on this
  // object.
  made->transform().SetLocalPosition(Vec3(0));
  made->transform().SetLocalRotation(Quat(1, 0, 0, 0));
  made->SetActive(true);
}

void SuperOnEnableParentCurrentMap::Describe(Type<SuperOnEnableParentCurrentMap>& type) {
  type.Field("resetRotation", &SuperOnEnableParentCurrentMap::resetRotation)
      .Field("customZ", &SuperOnEnableParentCurrentMap::customZ)
      .Field("z", &SuperOnEnableParentCurrentMap::z)
      .Field("otherObj", &SuperOnEnableParentCurrentMap::otherObj);
}

void SuperOnEnableParentCurrentMap::OnEnable() {
  // Another object can be moved in place of this one. This runs at each enabling, so changes made
  // in between are overridden.
  obj = otherObj ? otherObj : Ref<Object>(object());
  if (customZ) {
    Vec3 position = obj->transform().position();
    // Only the depth in the world is replaced; x and y stay as they are.
    position.z = z;
    obj->transform().SetPosition(position);
  }
  // Sets the rotation in the world, so the object stands unturned however its parents are turned.
  if (resetRotation) obj->transform().SetRotation(Quat(1, 0, 0, 0));
}
