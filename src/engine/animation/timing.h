// How the animation code compares times that were summed frame by frame.
#pragma once

namespace engine {

// Frame lengths are rounded, so their sum may fall a hair short of a moment that they add up to.
inline constexpr double kTimeSlack = 1e-4;

constexpr bool HasReached(double time, double moment) { return time + kTimeSlack >= moment; }

}  // namespace engine
