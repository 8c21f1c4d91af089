/*
 * Carries a spell from the player's saved choice to its cast. The bar fills its first slot, and
 * the slot counts the cooldown by the game clock. Dragging from a ready slot makes a spell object,
 * sized for the tower's level, which is moved over the ground; letting go either switches on its
 * effect and starts the cooldown, or destroys it and frees the slot. Bar, slot and battle meet
 * through shared instances, and QN_MagicSkillBase::instance is the spell still being aimed. The
 * rest is two target markers, one of each kind at a time, and a button that snaps to the screen's
 * edges.
 */
#include "battle/spells/spells.h"

#include <cmath>

#include "battle/scene/battle_manager.h"
#include "board/input/board_touch.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/format.h"
#include "engine/core/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "platform/advertising/ads.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "services/images/image_manager.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

// What a spell is dropped on: the battlefield's ground, on layer 0.
constexpr LayerMask kGroundLayers = MaskOf(0);
constexpr std::string_view kGroundTag = "PuzzleBuilding";
constexpr float kRayLength = 999999;
// The touch stays busy a moment after the release, so that the lifting finger taps nothing on the field.
constexpr float kTouchRelease = 0.2f;
// A spell's picture and name have the image key and text id of the spell plus this.
constexpr int kSpellKeyBase = 379;
constexpr float kPressedScale = 0.92f;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

// Holds or frees the global camera movement, so that dragging a spell does not pan the field as
// well.
void SetCameraHeld(bool held) {
  if (const Ref<TouchCamera> camera = TouchCamera::instance) camera->isStopGlobalCameraMove = held;
}

void Show(const Ref<Image>& image, bool show) {
  if (image) image->object().SetActive(show);
}
void Show(const Ref<FontPro>& label, bool show) {
  if (label) label->object().SetActive(show);
}

// The ground seen at a point of the screen, when the ray from the main camera meets it first.
std::optional<Vec3> GroundAt(Vec2 screenPoint) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return std::nullopt;
  const std::optional<RayHit> hit = Raycast(camera->ScreenRay(screenPoint), kRayLength, kGroundLayers);
  if (!hit || !hit->collider || hit->collider->object().tag != kGroundTag) return std::nullopt;
  return hit->point;
}

// Where a new spell waits until the finger brings it onto the ground: the ground in the middle of the screen,
// or where the view's middle meets the sea's level.
Vec3 StartingPoint() {
  // The sea's level is y = 0. From a height of 10 with a direction of y = -0.5 the ray meets it 20
  // units along. A ray that is nearly level, or that meets it behind the camera, falls back to the
  // origin.
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return Vec3(0);
  const Vec2 middle = camera->viewSize() / 2.0f;
  if (const std::optional<Vec3> ground = GroundAt(middle)) return *ground;
  const Ray ray = camera->ScreenRay(middle);
  if (std::abs(ray.direction.y) < 1e-4f) return Vec3(0);
  const float along = -ray.origin.y / ray.direction.y;
  return along > 0 ? ray.origin + ray.direction * along : Vec3(0);
}

}  // namespace

// The bar.

void KY_MagicSkillManager::Describe(Type<KY_MagicSkillManager>& type) {
  type.Field("skills", &KY_MagicSkillManager::skills)
      .Operation("DetectIfShowIcon", &KY_MagicSkillManager::DetectIfShowIcon);
}

void KY_MagicSkillManager::OnCreate() { instance = this; }

void KY_MagicSkillManager::OnStart() { DetectIfShowIcon(); }

// Clears the instance only while it is still this one, so a bar created before the old one goes is
// not lost.
void KY_MagicSkillManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// The saved choice counts from 0 and the enum's spells from 1, so choice 0 becomes value 1 and
// choice 2 becomes value 3. Any other number means no spell, and FillInfo then hides the slot.
// Slots after the first are switched off.
void KY_MagicSkillManager::SetSkill(bool battle) {
  const int choice = Profile().selectedMagic;
  const MagicEnum magic = choice >= 0 && choice <= 2 ? static_cast<MagicEnum>(choice + 1) : MagicEnum::None;
  for (std::size_t i = 0; i < skills.size(); ++i) {
    if (!skills[i]) continue;
    if (i == 0) {
      skills[i]->FillInfo(magic, battle);
    } else {
      skills[i]->object().SetActive(false);
    }
  }
}

// Switches the bar's own object, so without a magic tower the whole bar disappears.
void KY_MagicSkillManager::DetectIfShowIcon() {
  object().SetActive(UserProfile::GetBuildingLevel(ItemType::MagicTower) > 0);
}

// At level 5 the fire ball gets 40 + 40 = 80 and the healing spell 50 + 50 = 100. Spells without a
// case of their own get 0.
float KY_MagicSkillManager::CalMagicDmg(MagicEnum magic, int lv) {
  const auto level = static_cast<float>(lv);
  switch (magic) {
    case MagicEnum::FireBallMagic: return 40 + 8 * level;
    case MagicEnum::RangeAddHpMagic: return 50 + 10 * level;
    case MagicEnum::MagicSpawnArmy: return level;
    default: return 0;
  }
}

// At level 3 the first two reach 1.5 + 1.5 = 3 units and the decoy 3 + 3 = 6. The value serves
// both as the effect's range and as the scale of its circle.
float KY_MagicSkillManager::CalMagicDist(MagicEnum magic, int lv) {
  const auto level = static_cast<float>(lv);
  switch (magic) {
    case MagicEnum::FireBallMagic:
    case MagicEnum::RangeAddHpMagic: return 1.5f + 0.5f * level;
    case MagicEnum::MagicSpawnArmy: return 3 + level;
    default: return 0;
  }
}

// The slot.

void QN_MagicSkillSlot::Describe(Type<QN_MagicSkillSlot>& type) {
  type.Field("skillIcon", &QN_MagicSkillSlot::skillIcon)
      .Field("skillIconGray", &QN_MagicSkillSlot::skillIconGray)
      .Field("cdTime", &QN_MagicSkillSlot::cdTime)
      .Field("skillName", &QN_MagicSkillSlot::skillName)
      .Operation("OnClickInstant", &QN_MagicSkillSlot::OnClickInstant);
}

// An empty path means there is nothing to make; CreateSkill then returns null instead of throwing.
std::string_view QN_MagicSkillSlot::TemplateOf(MagicEnum magic) {
  switch (magic) {
    case MagicEnum::FireBallMagic: return "MagicSkill/MagicFireBall";
    case MagicEnum::RangeAddHpMagic: return "MagicSkill/MagicRangeAddHp";
    case MagicEnum::MagicSpawnArmy: return "MagicSkill/MagicSpawnArmy";
    case MagicEnum::MagicExit: return "MagicSkill/MagicExit";
    default: return {};
  }
}

// Rebuilds the slot from the saved profile, so a cooldown goes on across battles and restarts. A
// start a quarter of the cooldown ago leaves three quarters to wait. It also switches the slot's
// object back on after a cast has switched it off.
void QN_MagicSkillSlot::FillInfo(MagicEnum magic, bool /*battle*/) {
  mySkill = magic;
  object().SetActive(magic != MagicEnum::None);
  if (magic == MagicEnum::None) return;
  // At least 1, so that the formulas for damage and range never work with a level of 0.
  Lv = std::max(UserProfile::GetBuildingLevel(ItemType::MagicTower), 1);
  const int key = static_cast<int>(magic) + kSpellKeyBase;
  const QN_ImageManager::Picture picture = QN_ImageManager::GetItemImage(key);
  if (skillIcon) skillIcon->sprite = picture;
  if (skillIconGray) skillIconGray->sprite = picture;
  Show(skillIcon, true);
  if (skillName) skillName->SetText(GameLanguageManager::GetText(key));
  CDTotalSec = kCooldownSeconds;
  const Ticks length = CDTotalSec * kTicksPerSecond;
  const Ticks now = QN_TimeUtils::GetTimeNow();
  const Ticks start = Profile().magicCdStartTime;
  // A start from a clock that has since gone back, or from a damaged save, never makes the wait longer
  // than a whole cooldown.
  cdEndTime = start > now ? now + length : start + length;
  // No count of seconds equals -1, so the next ShowRemaining is sure to write the label.
  shownSeconds_ = -1;
  if (cdEndTime > now) {
    SetLocked();
  } else {
    SetCanUse();
  }
}

// Reads cdEndTime for the first display, so the end must be set before this is called.
void QN_MagicSkillSlot::SetLocked() {
  locked = true;
  Show(skillIconGray, true);
  Show(cdTime, true);
  ShowRemaining(cdEndTime - QN_TimeUtils::GetTimeNow());
}

// Ends the wait in three cases: the time is up, a video was watched, or a drag came to nothing.
// The saved start is cleared and written out only when there is one, so repeated calls cost no
// save.
void QN_MagicSkillSlot::SetCanUse() {
  locked = false;
  Show(skillIconGray, false);
  Show(cdTime, false);
  // A video ends the wait early; from then on the slot is ready, whatever the old end said.
  cdEndTime = std::min(cdEndTime, QN_TimeUtils::GetTimeNow());
  UserProfile& profile = Profile();
  if (profile.magicCdStartTime == 0) return;
  profile.magicCdStartTime = 0;
  SaveDataManager::SaveUserProfile_Locally();
}

// Measures against the clock instead of adding up frame times, so time spent away from the battle
// counts too.
void QN_MagicSkillSlot::OnFrame(float /*dt*/) {
  if (!locked) return;
  const Ticks left = cdEndTime - QN_TimeUtils::GetTimeNow();
  if (left <= 0) {
    SetCanUse();
  } else {
    ShowRemaining(left);
  }
}

// The grey picture shrinks smoothly with every call, while the text is rewritten only when the
// whole second changes. 89.2 s left rounds up to 90 and reads 01:30.
void QN_MagicSkillSlot::ShowRemaining(Ticks left) {
  const double seconds = std::max<double>(static_cast<double>(left) / kTicksPerSecond, 0);
  if (skillIconGray && CDTotalSec > 0)
    skillIconGray->fillAmount = std::clamp(static_cast<float>(seconds / CDTotalSec), 0.0f, 1.0f);
  // Whole seconds rounded up, so that the label never reads 00:00 while the slot still waits.
  const int whole = static_cast<int>(std::ceil(seconds));
  if (whole == shownSeconds_ || !cdTime) return;
  shownSeconds_ = whole;
  cdTime->SetText(Format("{:02}:{:02}", whole / 60, whole % 60));
}

void QN_MagicSkillSlot::OnClickInstant() {
  if (!locked || dragging_) return;
  // The video ends at some later time, when the slot may be gone; the callback therefore holds a
  // reference and tests it.
  const Ref<QN_MagicSkillSlot> self = this;
  OneAdsManager::PlayRewardVideo(KY_AdsType::IntantMagic, [self] {
    if (self) self->SetCanUse();
  });
}

// The slot gives under the finger, as the game's buttons do.
void QN_MagicSkillSlot::OnPointerDown(const PointerEvent& /*event*/) {
  tween::Scale(*this, Vec3(kPressedScale), 0.08f).SetEase(Ease::OutQuad);
}

void QN_MagicSkillSlot::OnPointerUp(const PointerEvent& /*event*/) {
  tween::Scale(*this, Vec3(1), 0.12f).SetEase(Ease::OutBack);
}

void QN_MagicSkillSlot::OnPointerClick(const PointerEvent& /*event*/) { OnClickInstant(); }

// Makes the spell and gives it the numbers for this slot's level before its OnStart or its cast
// reads them. A missing template or component is an error in the data and throws; the half-made
// object is destroyed first.
QN_MagicSkillBase* QN_MagicSkillSlot::CreateSkill() {
  Show(skillIcon, false);
  // A drag begins only on an unlocked slot, whose cdEndTime has passed, so the next OnFrame finds
  // no time left and lifts this lock through SetCanUse. Until then OnDrag ignores the finger.
  locked = true;
  const std::string_view path = TemplateOf(mySkill);
  if (path.empty()) return nullptr;
  const Ref<Object> original = LoadTemplate(path);
  if (!original) throw std::runtime_error(Format("there is no spell template {}", path));
  const Ref<Object> made = Instantiate(*original, StartingPoint(), Quat(1, 0, 0, 0));
  const Ref<QN_MagicSkillBase> spell = made->GetComponent<QN_MagicSkillBase>();
  if (!spell) {
    Destroy(made);
    throw std::runtime_error(Format("the spell template {} has no QN_MagicSkillBase", path));
  }
  spell->damage = KY_MagicSkillManager::CalMagicDmg(mySkill, Lv);
  spell->detectDist = KY_MagicSkillManager::CalMagicDist(mySkill, Lv);
  return spell.get();
}

void QN_MagicSkillSlot::OnBeginDrag(const PointerEvent& /*event*/) {
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  // Nothing to cast on away from a battle, or once it has been decided.
  if (locked || dragging_ || !battle || battle->ended()) return;
  // Set before CreateSkill, so that OnEndDrag still frees the bar and the camera when no spell
  // came of it.
  dragging_ = true;
  if (const Ref<KY_MagicSkillManager> bar = KY_MagicSkillManager::instance) bar->isUsingSkill = true;
  SetCameraHeld(true);
  dragged_ = CreateSkill();
}

void QN_MagicSkillSlot::OnDrag(const PointerEvent& event) {
  if (!dragging_ || locked || !KY_BattleManager::instance || !QN_MagicSkillBase::instance) return;
  FollowPointer(event.position);
}

// Needs a spell in QN_MagicSkillBase::instance, which OnDrag has checked. Off the ground or over
// the interface the spell keeps its last place, and that is where a release casts it.
void QN_MagicSkillSlot::FollowPointer(Vec2 screenPoint) {
  const std::optional<Vec3> ground = GroundAt(screenPoint);
  if (!ground || CommonUtil::IsPointerOverUIObject()) return;
  QN_MagicSkillBase::instance->transform().SetPosition(*ground);
}

void QN_MagicSkillSlot::OnEndDrag(const PointerEvent& event) {
  if (!dragging_) return;
  // A touch that the system took away casts nothing and costs nothing.
  EndDrag(!event.canceled);
}

// Takes the spell out of dragged_ first, so that no later drag can reach it. The bar and the
// camera are freed after the short delay in either case, cast or not.
void QN_MagicSkillSlot::EndDrag(bool cast) {
  dragging_ = false;
  const Ref<QN_MagicSkillBase> spell = std::exchange(dragged_, nullptr);
  const Ref<KY_MagicSkillManager> bar = KY_MagicSkillManager::instance;
  DelayedCall(object(), kTouchRelease, [bar] {
    if (bar) bar->isUsingSkill = false;
    SetCameraHeld(false);
  });
  // A battle decided while the finger still carried the spell has nothing left to cast on, and charges no
  // cooldown for it.
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (!cast || !spell || !battle || battle->ended()) {
    if (spell) Destroy(&spell->object());
    Show(skillIcon, true);
    SetCanUse();
    return;
  }
  spell->StartUseSkill();
  const Ticks now = QN_TimeUtils::GetTimeNow();
  // The battle's end saves it.
  Profile().magicCdStartTime = now;
  // The new end comes before SetLocked, which shows the time left from it. The slot's object is
  // off from here on until FillInfo turns it on again.
  cdEndTime = now + CDTotalSec * kTicksPerSecond;
  object().SetActive(false);
  SetLocked();
}

// The spell object.

void QN_MagicSkillBase::Describe(Type<QN_MagicSkillBase>& type) {
  type.Field("detectDist", &QN_MagicSkillBase::detectDist)
      .Field("damage", &QN_MagicSkillBase::damage)
      .Field("circleForShow", &QN_MagicSkillBase::circleForShow)
      .Field("mainObj", &QN_MagicSkillBase::mainObj)
      .Field("areaObjects", &QN_MagicSkillBase::areaObjects)
      .Field("dragObjects", &QN_MagicSkillBase::dragObjects)
      .Operation("StartUseSkill", &QN_MagicSkillBase::StartUseSkill);
}

void QN_MagicSkillBase::OnCreate() { instance = this; }

// Gives the aiming circle its size while the spell is carried. StartUseSkill sets the areas again
// because the cast can come before this has run.
void QN_MagicSkillBase::OnStart() {
  if (circleForShow) circleForShow->transform().SetLocalScale(Vec3(detectDist));
  for (const Ref<Object>& area : areaObjects) {
    if (area) area->transform().SetLocalScale(Vec3(detectDist));
  }
}

void QN_MagicSkillBase::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// Switching on mainObj is what sets off the effect, so it comes after the areas have their size
// and the aiming parts are hidden. Giving up the instance then ends the aiming: OnDrag finds no
// spell to move. A second call does nothing.
void QN_MagicSkillBase::StartUseSkill() {
  if (std::exchange(cast_, true)) return;
  // The effect's parts take the radius before they appear, even for a spell let go in the frame it was made.
  for (const Ref<Object>& area : areaObjects) {
    if (area) area->transform().SetLocalScale(Vec3(detectDist));
  }
  for (const Ref<Object>& part : dragObjects) {
    if (part) part->SetActive(false);
  }
  if (mainObj) mainObj->SetActive(true);
  if (instance.get() == this) instance = nullptr;
  if (circleForShow) tween::Scale(circleForShow, Vec3(0), 0.1f);
}

// The markers.

namespace {

// Hangs the marker below the target, first among its children, and sets it going.
void PlaceMarker(Component& marker, const Ref<ClipPlayer>& animation, KY_BattleSuperBase& target) {
  // Detached and scaled to 1 before it is attached with its local pose kept, so nothing of the
  // last target's scale carries over to the new one.
  Object& placed = marker.object();
  placed.SetParent(nullptr);
  placed.transform().SetLocalScale(Vec3(1));
  placed.SetParent(target.object(), Keep::LocalPose);
  placed.transform().SetLocalPosition(Vec3(0));
  placed.transform().SetLocalRotation(Quat(1, 0, 0, 0));
  placed.SetSiblingIndex(0);
  if (animation) animation->Play("KY_Battle_AimForceTarget");
}

// The marker's OnCreate sets _instance while the template is being instantiated, hence the second
// test: if it is still empty, the template holds no such component. A marker that was destroyed
// has cleared _instance, and the next call makes another.
template <class Marker>
Ref<Marker> MakeMarker(std::string_view path) {
  if (!Marker::_instance) {
    const Ref<Object> made = Instantiate(path);
    if (!Marker::_instance) {
      Destroy(made);
      throw std::runtime_error(Format("{} makes no marker", path));
    }
  }
  return Marker::_instance;
}

}  // namespace

void ForceTarget::Describe(Type<ForceTarget>& type) {
  type.Field("animationHere", &ForceTarget::animationHere);
}

void ForceTarget::OnCreate() { _instance = this; }

void ForceTarget::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

Ref<ForceTarget> ForceTarget::instance() { return MakeMarker<ForceTarget>("Prefabs/ForceTarget"); }

// There is one marker for all targets, so marking a new target takes the mark off the old one.
void ForceTarget::Create(KY_BattleSuperBase& target) {
  const Ref<ForceTarget> marker = instance();
  PlaceMarker(*marker, marker->animationHere, target);
}

void HealTarget::Describe(Type<HealTarget>& type) { type.Field("animationHere", &HealTarget::animationHere); }

void HealTarget::OnCreate() { _instance = this; }

void HealTarget::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

Ref<HealTarget> HealTarget::instance() { return MakeMarker<HealTarget>("Prefabs/HealTarget"); }

// Without a battle or a healer this returns before the marker is touched, so an earlier mark stays
// where it is.
void HealTarget::Create(KY_BattleSuperBase& target) {
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (!battle) return;
  // Only a healer among the own units could answer the mark.
  const bool healer = std::ranges::any_of(battle->allHeros, [](const Ref<KY_BattleSuperBase>& unit) {
    return unit && unit->attackType == AttackType::Heal;
  });
  if (!healer) return;
  const Ref<HealTarget> marker = instance();
  PlaceMarker(*marker, marker->animationHere, target);
}

// The movable button.

void MoveSkillButton::Describe(Type<MoveSkillButton>& type) {
  type.Field("refCanvas", &MoveSkillButton::refCanvas)
      .Field("snapObject", &MoveSkillButton::snapObject)
      .Field("edgeTopRatio", &MoveSkillButton::edgeTopRatio)
      .Field("edgeDownRatio", &MoveSkillButton::edgeDownRatio)
      .Field("edgeLeftRatio", &MoveSkillButton::edgeLeftRatio)
      .Field("edgeRightRatio", &MoveSkillButton::edgeRightRatio)
      .Field("snapRatio", &MoveSkillButton::snapRatio);
}

// Turns the margins into screen pixels: 100 at a canvas scale of 1.5 becomes 150. This happens
// once, and without a canvas the factor is 1.
void MoveSkillButton::OnStart() {
  const Ref<Canvas> canvas = refCanvas ? refCanvas->GetComponent<Canvas>() : nullptr;
  scaleRatio = canvas ? canvas->scaleFactor() : 1;
  edgeTop = edgeTopRatio * scaleRatio;
  edgeDown = edgeDownRatio * scaleRatio;
  edgeLeft = edgeLeftRatio * scaleRatio;
  edgeRight = edgeRightRatio * scaleRatio;
  snapDistance = snapRatio * scaleRatio;
  if (snapObject) {
    snapObject->SetActive(true);
    snapObject->transform().SetLocalRotation(Quat(1, 0, 0, 0));
  }
}

void MoveSkillButton::OnBeginDrag(const PointerEvent& event) { OnDrag(event); }

// Hides snapObject during the drag; OnFrame shows it again as soon as an edge is near.
void MoveSkillButton::OnDrag(const PointerEvent& event) {
  if (snapObject) snapObject->SetActive(false);
  PlaceAt(event.position);
  isDragging = true;
}

void MoveSkillButton::OnEndDrag(const PointerEvent& /*event*/) { isDragging = false; }

void MoveSkillButton::PlaceAt(Vec2 screenPoint) {
  if (const std::optional<Vec3> point = ScreenToWorld(object(), screenPoint)) transform().SetPosition(*point);
}

// Runs during a drag as well, so the button sticks to an edge while still under the finger. With
// edgeLeft 50 and snapDistance 30, a button at x = 70 is below 80 and goes to 50. The left edge
// wins if both sides match.
void MoveSkillButton::OnFrame(float /*dt*/) {
  const Vec2 screenSize = screen().size();
  screenwidth = screenSize.x;
  screenheight = screenSize.y;
  const std::optional<Vec2> seen = ScreenPoint(object());
  if (!seen) return;
  Vec2 at = *seen;
  std::optional<float> angle;
  const bool left = at.x < edgeLeft + snapDistance;
  const bool right = at.x > screenwidth - edgeRight - snapDistance;
  const bool bottom = at.y < edgeDown + snapDistance;
  if (left) {
    at.x = edgeLeft;
    angle = 180;
  } else if (right) {
    at.x = screenwidth - edgeRight;
    angle = 0;
  }
  if (bottom) {
    at.y = edgeDown;
    angle = 270;
  }
  // The top merely stops the button: it has no snapping zone and gives no angle.
  if (at.y > screenheight - edgeTop) at.y = screenheight - edgeTop;
  // In a corner the angle lies halfway between the two edges: 225 between left (180) and bottom
  // (270), 315 between bottom and right (360).
  if (left && bottom) angle = 225;
  if (right && bottom) angle = 315;
  if (at != *seen) PlaceAt(at);
  if (!angle || !snapObject) return;
  snapObject->SetActive(true);
  // Counted anticlockwise from the right, as the screen's y runs up.
  snapObject->transform().SetLocalRotation(glm::angleAxis(glm::radians(*angle), Vec3(0, 0, 1)));
}
