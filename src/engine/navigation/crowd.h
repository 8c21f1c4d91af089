// Moves walkers towards their next corner, round each other, and out of each other.
#pragma once

#include "engine/navigation/walk_map.h"

namespace engine {

struct Walker {
  // Set before each step.
  Vec2 position{0};  // on walkable ground
  float radius = 0;
  float speed = 0;  // 0 for one that has no wish to move
  Vec2 next{0};
  Vec2 end{0};

  // Kept by the steps.
  bool walking = false;
  bool arrived = false;  // at its end, or against those who have gathered there
  Vec2 heading{0};
  Vec2 before{0};     // the position at the start of the step
  Vec2 restPlace{0};  // where it last stopped
  int side = 0;       // on which it is going round others: 1 left, -1 right
  // Both in the distance that it would have walked meanwhile.
  float delay = 0;
  float insisting = 0;
};

// A walker goes round those who stand or come towards it. When that leads nowhere it insists: on the way it
// squeezes past them, and near its end it nudges them aside.
void StepCrowd(std::span<Walker* const> crowd, const WalkMap& map, float dt);

}  // namespace engine
