// The ways in which a motion may gather and lose speed.
#pragma once

#include "engine/content/codec.h"

namespace engine {

// "In" starts gently, "Out" ends gently. Back and Elastic overshoot; Hold stays put and jumps at the end.
// clang-format off
enum class Ease {
  Linear,    Hold,
  InSine,    OutSine,    InOutSine,
  InQuad,    OutQuad,    InOutQuad,
  InCubic,   OutCubic,   InOutCubic,
  InQuart,   OutQuart,   InOutQuart,
  InExpo,    OutExpo,    InOutExpo,
  InBack,    OutBack,    InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce,  OutBounce,  InOutBounce,
};
// clang-format on
EnumNames<Ease> NamesOf(Ease);

// How much of the way is done after the fraction `t` of the time: exactly 0 up to 0, exactly 1 from 1 on.
float Eased(Ease ease, float t);

}  // namespace engine
