#include "engine/animation/animation.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/routine.h"
#include "engine/animation/tween.h"

namespace engine {
namespace {

template <class Player>
void StepAll(float dt) {
  Active<Player>().ForEach([dt](Player& player) { player.Guard([&] { player.Step(dt); }); });
}

}  // namespace

void RegisterAnimation() {
  resources().RegisterKind<Clip>();
  resources().RegisterKind<StateMachine>();
  RegisterComponents<ClipPlayer, Animator>();
}

void StepAnimation(float dt) {
  StepRoutines();
  StepTweens();
  // A clip that is played by name shows over a state machine's.
  StepAll<Animator>(dt);
  StepAll<ClipPlayer>(dt);
}

}  // namespace engine
