#include "battle/overlay/camera_canvas.h"

#include "battle/arena/arena_manager.h"
#include "battle/scene/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "data/profile/tutor_flags.h"
#include "engine/core/format.h"
#include "engine/core/frame_time.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr int kExitHit = 99999;
constexpr float kDoubleSpeed = 2;

// The whole minutes and seconds left, the fraction dropped: it reads 3:00 at the start and 2:59 a moment
// later.
std::string ClockText(float secondsLeft) {
  const int whole = std::max(0, static_cast<int>(secondsLeft));
  return Format("{}:{:02}", whole / 60, whole % 60);
}

}  // namespace

void KY_CameraCanvas::Describe(Type<KY_CameraCanvas>& type) {
  type.Field("TimerText", &KY_CameraCanvas::TimerText)
      .Field("SpeedUpText", &KY_CameraCanvas::SpeedUpText)
      .Field("BattleUI", &KY_CameraCanvas::BattleUI)
      .Field("exitBtn", &KY_CameraCanvas::exitBtn)
      .Field("animationHere", &KY_CameraCanvas::animationHere)
      .Operation("TimerX2", &KY_CameraCanvas::TimerX2)
      .Operation("ExitBattle", &KY_CameraCanvas::ExitBattle)
      .Operation("FadeIn", &KY_CameraCanvas::FadeIn)
      .Operation("FadeOut", &KY_CameraCanvas::FadeOut);
}

void KY_CameraCanvas::OnStart() {
  // The duel has no exit.
  if (exitBtn)
    exitBtn->SetActive(!KY_PvpManager::pvpInstance &&
                       UserProfile::GetIntroStep() >= TutorFlags::FinishTutorialStep);
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (battle && TimerText)
    TimerText->SetText(ClockText(static_cast<float>(battle->TimeLimitBySec) - battle->TimerBySec));
}

void KY_CameraCanvas::OnFrame(float dt) {
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (!battle || battle->isEnd || battle->isPause) return;
  // The duel's clock stops once a base has decided it.
  const Ref<KY_PvpManager> arena = KY_PvpManager::pvpInstance;
  if (arena && arena->decided()) return;
  battle->TimerBySec += dt;
  const float left = static_cast<float>(battle->TimeLimitBySec) - battle->TimerBySec;
  if (TimerText) TimerText->SetText(ClockText(left));
  if (left > 0) return;
  // The duel is decided by the bases' hit points.
  if (arena) {
    arena->TimeOut();
  } else {
    battle->BattleEndGame(false, false);
  }
}

void KY_CameraCanvas::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
  // Whatever ends the battle, home never runs at double speed.
  frameTime().scale = 1;
}

void KY_CameraCanvas::TimerX2() {
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  // Once the battle is over its end runs at the normal speed.
  if (!battle || battle->ended()) return;
  battle->isSpeedUp = !battle->isSpeedUp;
  frameTime().scale = battle->isSpeedUp ? kDoubleSpeed : 1;
  if (SpeedUpText) SpeedUpText->SetText(Format("x{}", frameTime().scale));
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Touch_Cancel", 1);
}

void KY_CameraCanvas::ExitBattle() {
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (!battle || battle->ended()) return;
  // A copy: the deaths that follow may add to the lists.
  const std::vector<Ref<KY_BattleSuperBase>> own = battle->allHeros;
  for (const Ref<KY_BattleSuperBase>& member : own) {
    const Ref<KY_AStarBase> unit = member ? dynamic_cast<KY_AStarBase*>(member.get()) : nullptr;
    if (unit && !unit->isDead()) unit->GetHit(kExitHit, nullptr);
  }
  battle->BattleEndGame(false, true);
}

void KY_CameraCanvas::FadeIn() {
  if (animationHere) animationHere->Play("CameraCanvas_FadeIn");
}

void KY_CameraCanvas::FadeOut() {
  if (animationHere) animationHere->Play("CameraCanvas_FadeOut");
}

void KY_BattleOverlayCanvas::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}
