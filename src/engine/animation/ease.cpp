/*
 * Turns a fraction of time into a fraction of the way. A family stores its "In" curve alone, and
 * Eased derives the "Out" and "InOut" forms by mirroring it, so the table, the names and the
 * enumeration must keep the same order.
 */
#include "engine/animation/ease.h"

namespace engine {
namespace {

float InBounce(float t) {
  // Read from the end: a fall and three hops, each half as long and a quarter as high as the one before.
  float x = (1 - t) * 2.75f;
  float halfHop = 1;
  // Here x is the distance from the middle of the current hop. For t = 0.5 it goes from 1.375 to
  // -0.125 while halfHop becomes 0.5, which gives about 0.234.
  while (x > halfHop && halfHop > 0.125f) {
    x -= halfHop * 1.5f;
    halfHop /= 2;
  }
  return halfHop * halfHop - x * x;
}

struct Family {
  std::array<std::string_view, 3> names;
  float (*in)(float);
};

// In the order of the enumeration.
constexpr std::array<Family, 8> kFamilies{{
    {{"InSine", "OutSine", "InOutSine"}, [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {{"InQuad", "OutQuad", "InOutQuad"}, [](float t) { return t * t; }},
    {{"InCubic", "OutCubic", "InOutCubic"}, [](float t) { return t * t * t; }},
    {{"InQuart", "OutQuart", "InOutQuart"}, [](float t) { return t * t * t * t; }},
    {{"InExpo", "OutExpo", "InOutExpo"}, [](float t) { return std::exp2(10 * (t - 1)); }},
    {{"InBack", "OutBack", "InOutBack"}, [](float t) { return t * t * (2.7f * t - 1.7f); }},
    {{"InElastic", "OutElastic", "InOutElastic"},
     [](float t) { return std::exp2(10 * (t - 1)) * std::cos((1 - t) * 2 * kPi / 0.3f); }},
    {{"InBounce", "OutBounce", "InOutBounce"}, InBounce},
}};
constexpr int kFirstInFamily = static_cast<int>(Ease::InSine);

}  // namespace

EnumNames<Ease> NamesOf(Ease) {
  EnumNames<Ease> names{{"Linear", Ease::Linear}, {"Hold", Ease::Hold}};
  for (const Family& family : kFamilies) {
    for (const std::string_view name : family.names)
      names.emplace_back(name, static_cast<Ease>(names.size()));
  }
  return names;
}

float Eased(Ease ease, float t) {
  if (t >= 1) return 1;
  if (t <= 0 || ease == Ease::Hold) return 0;
  if (ease == Ease::Linear) return t;
  // OutQuad has index 4, so family 1 and form 1: t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
  const int index = static_cast<int>(ease) - kFirstInFamily;
  const auto in = kFamilies[index / 3].in;
  if (index % 3 == 0) return in(t);
  if (index % 3 == 1) return 1 - in(1 - t);
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace engine
