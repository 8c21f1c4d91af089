// The animation module's part in a run of the engine.
#pragma once

namespace engine {

void RegisterAnimation();
// Routines, then delayed calls and tweens, then clips and state machines.
void StepAnimation(float dt);

}  // namespace engine
