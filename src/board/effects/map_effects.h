// Small pieces around the board: particle effects placed on the map, floating texts, the countdown over a
// dead hero, the granting of a hero onto a tile, the coin drop that flies to the ship, and three components
// that make or place objects when they start.
#pragma once

#include <functional>

#include "engine/animation/clip_player.h"
#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "services/widgets/font_pro.h"

class IslandBlock;

struct MapEffectUtils {
  static void PlayHeroAppear(engine::Object& parent, bool removeFromParent);
  static void PlayMergeRing(engine::Object& parent, bool removeFromParent);
  static void PlayUpgradeZoomEffect(engine::Object& parent);
  // Replaces the firework shown before.
  static void PlayFireWorkEffect(engine::Object& parent);
  static void ClearFirework();
  static void PlayDragUpgradeItem(engine::Object& parent);
  static void PlayStarExplosion(const engine::Object& at);
  // Kicks the target off in an arc to `endPosition`, where it splashes and is destroyed.
  static void PlayKickToKillTarget(engine::Object& target, engine::Vec3 endPosition);

  static inline engine::Ref<engine::Object> fireworkCache;
};

// A text that rises over the map and goes.
class KY_MapFlyText : public engine::Component {
 public:
  static void Describe(engine::Type<KY_MapFlyText>& type);

  static void FlyText(std::string_view content, engine::Vec3 position);
  static void FlyText(std::string_view content, engine::Vec3 position, engine::Color color);
  void Setup(std::string_view content, engine::Vec3 position, engine::Color color);
  // The event at the end of its clip.
  void FlyEnd();

  engine::Ref<engine::ClipPlayer> theAni;
  engine::Ref<FontPro> theText;
};

// Counts down over a dead hero, and runs its end action once at zero.
class KY_BuildingFloat_DeadHero : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<KY_BuildingFloat_DeadHero>& type);
  void OnFrame(float dt) override;

  void SetTimer(engine::Ticks end, Action action);

  engine::Ref<FontPro> restoreTimer;
  engine::Ticks endTime = 0;  // of the game clock
  Action endAction;
  bool StartCount = false;
};

struct GameArmyHelper {
  // Puts a granted hero on the tile, or on a free one near the middle of the screen.
  static void AddHeroOrBuilding(int heroId, IslandBlock* specificIsland, bool needEffect);
};

// A piece of the coin drop.
class KY_DropObject : public engine::Component {
 public:
  static void Describe(engine::Type<KY_DropObject>& type) { type.Field("tail", &KY_DropObject::tail); }
  engine::Ref<engine::Object> tail;
};

// Coins that burst out of a building in battle and fly to the ship.
class KY_Drop : public engine::Component {
 public:
  static void Describe(engine::Type<KY_Drop>& type);
  void OnEnable() override;

  engine::Ref<engine::Object> target;
  engine::Ref<engine::Object> particle;
  engine::Ref<engine::Object> particleSmall;
  std::vector<engine::Ref<KY_DropObject>> objHere;
  int amount = 0;

  // Where the coins fly: the ship of the running battle, which the battle scene sets.
  static inline engine::Ref<engine::Object> shipGoal;

 private:
  void Fly();
};

// Puts an animated unit model under its object when it is created.
class KY_OnAwakeCreateModel : public engine::Component {
 public:
  static void Describe(engine::Type<KY_OnAwakeCreateModel>& type);
  void OnCreate() override;

  std::string modelName;
  bool isBattle = false;  // the battle's unit takes the model's animator
};

// Makes a template under its object at and above a graphics tier.
class SuperOnAwakeCreateMapObject : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnAwakeCreateMapObject>& type);
  void Validate() const override;
  void OnCreate() override;

  engine::Ref<engine::Object> prefab;
  std::string prefabName;
  bool isShadow = false;
  int QualityCreate = 0;
};

// Places an object when it is enabled: a given world z, and no rotation.
class SuperOnEnableParentCurrentMap : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnEnableParentCurrentMap>& type);
  void OnEnable() override;

  bool resetRotation = false;
  bool customZ = false;
  float z = 0;
  engine::Ref<engine::Object> otherObj;
  engine::Ref<engine::Object> obj;
};
