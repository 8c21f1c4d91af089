/*
 * Shows what happens to units: health and armour bars, floating numbers, camera shakes, haptic
 * pulses and the trail of a fast unit. A bar is driven by RefreshHp and RefreshArmor, which
 * remember the unit as owner so that OnEnable can draw it again. Number labels circulate:
 * ShowValue takes one from the idle pool, and its Callback_EndLabel gives it back. Shakes go
 * through StaticShakeCameraElastic, which checks the player's setting and the camera.
 */
#include "battle/feedback/combat_feedback.h"

#include "battle/ship/ship_point.h"
#include "battle/units/battle_unit.h"
#include "board/input/board_touch.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "platform/haptics/super_vibration.h"
#include "platform/quality/super_constant.h"

using namespace engine;

namespace {

// How long the trailing part of a bar takes to catch up.
constexpr float kTrailTime = 0.25f;
constexpr Color kEnemyBar{1, 0, 0, 1};

// Turns a value into a fill from 0 to 1: 30 of 120 gives 0.25, 150 of 100 is held at 1. A maximum
// of zero or less gives 0, which avoids a division by zero.
float Share(float part, int whole) {
  return whole > 0 ? std::clamp(part / static_cast<float>(whole), 0.0f, 1.0f) : 0;
}

// Two levels above a fill: the fill lies in a track, the track in its frame.
Object* FrameAbove(const Ref<Image>& fill) {
  // A missing fill or track yields null, which Show accepts, so a bar without armour parts needs
  // no tests of its own.
  if (!fill) return nullptr;
  const Ref<Object> track = fill->object().parent();
  return track ? track->parent().get() : nullptr;
}

void Show(Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The bar of a unit.

void QN_HPBar::Describe(Type<QN_HPBar>& type) {
  type.Field("greenColor", &QN_HPBar::greenColor)
      .Field("greenHpFill", &QN_HPBar::greenHpFill)
      .Field("redHpFill", &QN_HPBar::redHpFill)
      .Field("blueArmorFill", &QN_HPBar::blueArmorFill)
      .Field("darkArmorFill", &QN_HPBar::darkArmorFill)
      .Field("iconAnim", &QN_HPBar::iconAnim)
      .Field("iconImage", &QN_HPBar::iconImage)
      .Field("faceCamera", &QN_HPBar::faceCamera);
}

Object* QN_HPBar::HpFrame() const { return FrameAbove(redHpFill); }

Object* QN_HPBar::ArmorFrame() const { return FrameAbove(darkArmorFill); }

void QN_HPBar::OnStart() {
  // The bar starts hidden, frames included, until something switches its object on.
  object().SetActive(false);
  Show(ArmorFrame(), false);
  Show(HpFrame(), false);
}

void QN_HPBar::OnEnable() {
  // A unit that has gone leaves nothing to show.
  if (KY_AStarBase* unit = owner.get()) {
    // Values may have changed while the bar was off, so they are read from the unit again.
    RefreshHp(*unit);
    RefreshArmor(*unit, false);
  }
}

void QN_HPBar::OnLateFrame(float /*dt*/) {
  if (!faceCamera) return;
  // Done in the late step, after the frame's other movement. Copying the camera's rotation keeps
  // the bar parallel to the screen instead of turning it toward the camera's position.
  if (const Ref<Camera> viewer = Camera::Main()) transform().SetRotation(viewer->transform().rotation());
}

void QN_HPBar::RefreshHp(KY_AStarBase& _owner) {
  owner = &_owner;
  // Enemy units and enemy buildings share the red bar; the other types keep the colour the bar was
  // made with.
  const bool enemy = _owner.myType == MyTypeEnum::Enemy || _owner.myType == MyTypeEnum::EnemyBuilding;
  ShowHp(enemy, _owner.currentHp(), _owner.currentMaxHp());
}

void QN_HPBar::RefreshArmor(KY_AStarBase& _owner, bool isInit) {
  owner = &_owner;
  ShowArmor(_owner.currentArmor(), _owner.currentMaxArmor(), isInit);
}

// The front fill jumps to the new value while the one behind slides after it. For a fall from 100
// to 40 of 100, green is at 0.4 at once and red goes from 1 to 0.4 in a quarter of a second.
void QN_HPBar::ShowHp(bool enemy, int hp, int maxHp) {
  if (enemy && greenColor) greenColor->color = kEnemyBar;
  Show(HpFrame(), hp > 0);
  if (greenHpFill) greenHpFill->fillAmount = Share(static_cast<float>(hp), maxHp);
  // A trail still running must stop first, or two of them would write to the same fill.
  hpTrail_.Cancel();
  // The slide starts at the last value given, not at the place where a cancelled trail stopped.
  hpTrail_ = tween::Value(this, static_cast<float>(tempHp), static_cast<float>(hp), kTrailTime,
                          [this, maxHp](float shown) {
                            if (redHpFill) redHpFill->fillAmount = Share(shown, maxHp);
                          })
                 .OnComplete([this, hp] { Show(HpFrame(), hp > 0); });
  // Stored only after the trail has been given its starting value; stored earlier, the trail would
  // have no distance to cover.
  tempHp = hp;
  if (iconAnim) {
    PlayIcon();
    // A fallen unit's portrait turns grey.
    if (iconImage) iconImage->grey = tempHp <= 0;
  }
}

// Works like ShowHp, with the blue fill jumping and the dark one following, and with a trail of
// its own so that the two bars do not cancel each other.
void QN_HPBar::ShowArmor(int armor, int maxArmor, bool isInit) {
  if (blueArmorFill) blueArmorFill->fillAmount = Share(static_cast<float>(armor), maxArmor);
  Show(ArmorFrame(), armor > 0);
  armorTrail_.Cancel();
  armorTrail_ = tween::Value(this, static_cast<float>(tempArmor), static_cast<float>(armor), kTrailTime,
                             [this, maxArmor](float shown) {
                               if (darkArmorFill) darkArmorFill->fillAmount = Share(shown, maxArmor);
                             })
                    .OnComplete([this, armor] { Show(ArmorFrame(), armor > 0); });
  tempArmor = armor;
  if (iconAnim) PlayIcon();
  if (isInit && armor <= 0) Show(ArmorFrame(), false);
}

// Replays the portrait's current clip from its start. The callers have already tested iconAnim; a
// player without a clip is left alone.
void QN_HPBar::PlayIcon() {
  if (iconAnim->clip) iconAnim->Restart(iconAnim->clip->name);
}

// The numbers that float up in the world.

void QN_ValueDisplayLabel::Describe(Type<QN_ValueDisplayLabel>& type) {
  type.Field("label", &QN_ValueDisplayLabel::label)
      .Field("fontProlabel", &QN_ValueDisplayLabel::fontProlabel)
      .Field("icon", &QN_ValueDisplayLabel::icon)
      .Operation("Callback_EndLabel", &QN_ValueDisplayLabel::Callback_EndLabel);
}

// Ends a label's turn. It is hidden before it goes back, so a label waiting in the pool is not on
// screen.
void QN_ValueDisplayLabel::Callback_EndLabel() {
  object().SetActive(false);
  if (pool) pool->RecycleLabel(*this);
}

void QN_ValueDisplay3D::Describe(Type<QN_ValueDisplay3D>& type) {
  type.Field("labels", &QN_ValueDisplay3D::labels);
}

void QN_ValueDisplay3D::OnCreate() {
  instance = this;
  // The labels placed in the scene become the pool's stock, with this object as the one they
  // return to.
  idle_.Adopt(labels, this);
}

void QN_ValueDisplay3D::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void QN_ValueDisplay3D::ShowValue(int value, Vec3 position, Color colorCode, Asset<Sprite> icon) {
  ShowValue(std::to_string(value), position, colorCode, std::move(icon));
}

void QN_ValueDisplay3D::ShowValue(std::string_view _str, Vec3 position, Color colorCode, Asset<Sprite> icon) {
  QN_ValueDisplayLabel* shown = idle_.Take(_str, colorCode, icon);
  // When the pool hands out no label, the number is simply not shown.
  if (!shown) return;
  // Placed before it is switched on, so the label does not appear at the spot of its last use.
  shown->transform().SetPosition(position);
  shown->object().SetActive(true);
}

void QN_ValueDisplay3D::RecycleLabel(QN_ValueDisplayLabel& label) { idle_.Return(label); }

// The anchors of a battle scene.

void QN_WorldSpaceCanvas::Describe(Type<QN_WorldSpaceCanvas>& type) {
  type.Field("group", &QN_WorldSpaceCanvas::group)
      .Field("ResGp", &QN_WorldSpaceCanvas::ResGp)
      .Field("EnemyGp", &QN_WorldSpaceCanvas::EnemyGp)
      .Field("BuildingGp", &QN_WorldSpaceCanvas::BuildingGp)
      .Field("PlayerSpawnPt", &QN_WorldSpaceCanvas::PlayerSpawnPt)
      .Field("shipPoint", &QN_WorldSpaceCanvas::shipPoint);
}

void QN_WorldSpaceCanvas::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// Camera shakes and haptic pulses for effects.

void ShakeCameraElastic::Describe(Type<ShakeCameraElastic>& type) {
  type.Field("shakeTime", &ShakeCameraElastic::shakeTime)
      .Operation("__ShakeCameraElastic", &ShakeCameraElastic::__ShakeCameraElastic)
      .Operation("__Vi", &ShakeCameraElastic::__Vi);
}

// An effect that carries this component shakes the camera whenever it is switched on; a shakeTime
// of zero means no shake.
void ShakeCameraElastic::OnEnable() {
  if (shakeTime != 0) StaticShakeCameraElastic(shakeTime);
}

void ShakeCameraElastic::StaticShakeCameraElastic(float in_time) {
  // Nothing happens for a zero time, with camera shake turned off in the settings, or in a scene
  // without a touch camera.
  if (in_time == 0 || !SuperConstant::On_CamShake || !TouchCamera::instance) return;
  TouchCamera::ShakeCameraElastic(in_time);
}

void ShakeCameraElastic::StaticVI(float in_time) { SuperVibration::__ViStatic(in_time, false, false); }

void ShakeCameraElastic::__ShakeCameraElastic(float in_time) {
  if (in_time != 0) StaticShakeCameraElastic(in_time);
}

void ShakeCameraElastic::__Vi(float in_time) {
  if (in_time != 0) StaticVI(in_time);
}

// The trail of a fast unit: its materials draw fading copies at the last sampled positions.

void GhostEffect::Describe(Type<GhostEffect>& type) { type.Field("curShader", &GhostEffect::curShader); }

void GhostEffect::OnStart() {
  const Vec3 here = transform().position();
  // All four samples begin at the present position, so the copies lie on the unit until it has
  // moved.
  offsets.assign(4, here);
  mats.clear();
  // Inactive parts are included, so that one switched on later has its trail as well.
  for (const Ref<ModelRenderer>& shown : object().GetComponentsInChildren<ModelRenderer>(Inactive::Include)) {
    if (curShader) shown->material = curShader;
    // A copy of its own, since the offsets are this unit's alone.
    shown->OwnMaterial();
    mats.push_back(shown);
  }
}

void GhostEffect::OnFrame(float /*dt*/) {
  // The old value is tested before the decrement: 3 and 2 return, 1 goes on and the count is set
  // back to 3. The samples are therefore taken on every third frame.
  if (frame-- > 1) return;
  frame = 3;
  if (offsets.size() != 4) return;
  const Vec3 here = transform().position();
  static constexpr std::array<std::string_view, 4> kNames{"_Offset0", "_Offset1", "_Offset2", "_Offset3"};
  for (const Ref<ModelRenderer>& shown : mats) {
    if (!shown) continue;
    // The newest sample first.
    for (int i = 0; i < 4; ++i) shown->OwnMaterial().SetVector(kNames[i], offsets[3 - i] - here);
  }
  // The new position is added only after the materials are set, so the nearest copy is one
  // interval behind. With samples at 0, 3, 6 and 9 and the unit now at 12, the offsets are -3, -6,
  // -9 and -12.
  offsets.erase(offsets.begin());
  offsets.push_back(here);
}

// Jitter for an object that nothing in the game shakes yet.

void CameraShakeLoot::Describe(Type<CameraShakeLoot>& type) {
  type.Field("shakeTimer", &CameraShakeLoot::shakeTimer)
      .Field("shakeAmount", &CameraShakeLoot::shakeAmount)
      .Operation("ShakeCamera", &CameraShakeLoot::ShakeCamera);
}

void CameraShakeLoot::OnCreate() {
  myCameraShake = this;
  // The resting place in the world. Whenever the timer is below zero, OnFrame puts the object back
  // here, overriding other movement.
  startPos = transform().position();
}

void CameraShakeLoot::OnFrame(float dt) {
  if (shakeTimer < 0) {
    transform().SetPosition(startPos);
    return;
  }
  const float angle = random_.Range(0.0f, 360.0f);
  // The sideways part is scaled by 0.3, so the jitter is mainly vertical: with an amount of 1, an
  // angle of 0 moves it 1 up and 90 moves it 0.3 sideways. Steps add up until the timer runs out.
  const Vec2 step = Vec2(std::sin(Radians(angle)) * 0.3f, std::cos(Radians(angle))) * shakeAmount;
  transform().SetPosition(transform().position() + Vec3(step, 0));
  shakeTimer -= dt;
}

void CameraShakeLoot::ShakeCamera(float shakePwr, float shakeDur) {
  // A new shake replaces the strength and remaining time of the old one; they are not added
  // together.
  shakeTimer = shakeDur;
  shakeAmount = shakePwr;
}

// The colour of a slash effect, which nothing sets yet.

void QN_Slash::Describe(Type<QN_Slash>& type) {
  type.Field("particle", &QN_Slash::particle).Operation("RefreshColor", &QN_Slash::RefreshColor);
}

void QN_Slash::RefreshColor(Color color) {
  if (!particle) return;
  // Colours the whole effect, nested and inactive systems too, replacing their lists of colours
  // with this single one.
  for (const Ref<ParticleSystem>& system :
       particle->GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
    system->colors = {color};
  }
}
