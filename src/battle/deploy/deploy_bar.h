// The cards of the units brought along and the landing points on the shore: a press and release on a point
// sends the selected card's unit from the ship onto it.
#pragma once

#include <vector>

#include "data/vocabulary/records.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/image.h"

class KY_ReadyGoSlot;
class QN_HPBar;

class KY_SpawnHeroSlot : public engine::Component {
 public:
  static void Describe(engine::Type<KY_SpawnHeroSlot>& type);
  void FillData(const ItemPair& data);
  void OnClickMe();
  void SpawnHero(engine::Vec3 point);

  engine::Ref<KY_ReadyGoSlot> iconSlot;
  engine::Ref<engine::Object> battlingSlot;
  engine::Ref<engine::Image> battlingImage;
  engine::Ref<engine::Object> selected;
  engine::Ref<QN_HPBar> hpBar;
  bool spawned = false;
  ItemPair myData;

 private:
  engine::Ref<engine::Image> cardBack_;  // takes the colour of the unit's rarity
};

class KY_SpawnHeroManager : public engine::Component {
 public:
  static void Describe(engine::Type<KY_SpawnHeroManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void Setup();
  void OnClickSlot(KY_SpawnHeroSlot& slot);
  void SpawnHero(engine::Vec3 point);

  static inline engine::Ref<KY_SpawnHeroManager> instance;
  // The units picked on the home islands, troops first; they outlive the scene change.
  static inline std::vector<ItemPair> battleHeros;

  std::vector<engine::Ref<KY_SpawnHeroSlot>> heroSlots;
  engine::Ref<KY_SpawnHeroSlot> currentSlot;
};

class KY_SpawnPoint : public engine::Component {
 public:
  static void Describe(engine::Type<KY_SpawnPoint>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;

  void Press();
  void SpawnJumpFromWater();

  engine::Ref<engine::Object> waterSpawnPoint;
  engine::Ref<engine::Object> Finger;  // the battle tutorial's hand
  engine::Ref<engine::ClipPlayer> animationHere;
  engine::Ref<engine::ClipPlayer> animationHere2;
  bool isEnemy = false;
  bool isPressing = false;
  bool doed = false;

 private:
  // Arms the press while the finger is on this point, and disarms it off every point.
  void Track();
  // Joins the controller's list of points, once.
  void Register();
};
