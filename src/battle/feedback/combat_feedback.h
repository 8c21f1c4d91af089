// What makes combat readable: a unit's bar of hit points and armour, the numbers that float up in the world,
// the battle scene's anchors, camera shakes, a trail for fast units, and two pieces that nothing drives.
#pragma once

#include "battle/feedback/idle_labels.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/render/model_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class KY_AStarBase;
class KY_ShipPoint;

class QN_HPBar : public engine::Component {
 public:
  static void Describe(engine::Type<QN_HPBar>& type);
  void OnStart() override;
  void OnEnable() override;

  // Keeps a bar in the world turned to the camera, whichever way its unit faces.
  void OnLateFrame(float dt) override;

  void RefreshHp(KY_AStarBase& _owner);
  void RefreshArmor(KY_AStarBase& _owner, bool isInit);
  // The same from the values alone; `enemy` tints the bar red.
  void ShowHp(bool enemy, int hp, int maxHp);
  void ShowArmor(int armor, int maxArmor, bool isInit);

  engine::Ref<engine::Image> greenColor;
  engine::Ref<engine::Image> greenHpFill;
  engine::Ref<engine::Image> redHpFill;
  engine::Ref<engine::Image> blueArmorFill;
  engine::Ref<engine::Image> darkArmorFill;
  engine::Ref<engine::ClipPlayer> iconAnim;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<KY_AStarBase> owner;
  int tempHp = 0;
  int tempArmor = 0;
  bool faceCamera = false;  // a bar over a unit; one on a card lies flat in its panel

 private:
  engine::Object* HpFrame() const;
  engine::Object* ArmorFrame() const;
  void PlayIcon();

  engine::Tween hpTrail_;
  engine::Tween armorTrail_;
};

class QN_ValueDisplay3D;

class QN_ValueDisplayLabel : public engine::Component {
 public:
  static void Describe(engine::Type<QN_ValueDisplayLabel>& type);
  void Callback_EndLabel();

  engine::Ref<engine::Label> label;
  engine::Ref<engine::Label> fontProlabel;
  engine::Ref<engine::Image> icon;
  engine::Ref<QN_ValueDisplay3D> pool;
};

// Numbers in the world; with every label showing, a further number is dropped.
class QN_ValueDisplay3D : public engine::Component {
 public:
  static void Describe(engine::Type<QN_ValueDisplay3D>& type);
  void OnCreate() override;
  void OnDestroy() override;

  void ShowValue(int value, engine::Vec3 position, engine::Color colorCode,
                 engine::Asset<engine::Sprite> icon = nullptr);
  void ShowValue(std::string_view _str, engine::Vec3 position, engine::Color colorCode,
                 engine::Asset<engine::Sprite> icon = nullptr);
  void RecycleLabel(QN_ValueDisplayLabel& label);

  static inline engine::Ref<QN_ValueDisplay3D> instance;
  std::vector<engine::Ref<QN_ValueDisplayLabel>> labels;

 private:
  IdleLabels<QN_ValueDisplayLabel> idle_;
};

// The anchors of a battle scene.
class QN_WorldSpaceCanvas : public engine::Component {
 public:
  static void Describe(engine::Type<QN_WorldSpaceCanvas>& type);
  void OnCreate() override { instance = this; }
  void OnDestroy() override;

  static inline engine::Ref<QN_WorldSpaceCanvas> instance;
  engine::Ref<engine::Object> group;  // where landed units go
  engine::Ref<engine::Object> ResGp, EnemyGp, BuildingGp;
  engine::Ref<engine::Object> PlayerSpawnPt;
  engine::Ref<KY_ShipPoint> shipPoint;
};

class ShakeCameraElastic : public engine::Component {
 public:
  static void Describe(engine::Type<ShakeCameraElastic>& type);
  void OnEnable() override;

  static void StaticShakeCameraElastic(float in_time);
  static void StaticVI(float in_time);
  void __ShakeCameraElastic(float in_time);
  void __Vi(float in_time);

  float shakeTime = 0;
};

// Ghost copies behind a fast unit, drawn by its trail shader from the last positions.
class GhostEffect : public engine::Component {
 public:
  static void Describe(engine::Type<GhostEffect>& type);
  void OnStart() override;
  void OnFrame(float dt) override;

  engine::Asset<engine::Material> curShader;
  std::vector<engine::Vec3> offsets;
  std::vector<engine::Ref<engine::ModelRenderer>> mats;
  int frame = 3;
};

class CameraShakeLoot : public engine::Component {
 public:
  static void Describe(engine::Type<CameraShakeLoot>& type);
  void OnCreate() override;
  void OnFrame(float dt) override;
  void ShakeCamera(float shakePwr, float shakeDur);

  static inline engine::Ref<CameraShakeLoot> myCameraShake;
  float shakeTimer = -1;
  float shakeAmount = 0;
  engine::Vec3 startPos{0};

 private:
  engine::Random random_;
};

class QN_Slash : public engine::Component {
 public:
  static void Describe(engine::Type<QN_Slash>& type);
  void RefreshColor(engine::Color color);

  engine::Ref<engine::Object> particle;
};
