/*
 * Day limits are computed from the host's UTC clock, so days turn at UTC midnight and not at local
 * midnight.
 */
#include "services/lazy_utils.h"

#include "engine/host/host.h"

using namespace engine;

namespace {

// An image 100 wide with a 50 x 25 sprite and side 0 scales by 100 / 50 = 2 and becomes 100 x 50.
// Without a sprite the size stays.
void SetImageKeepingSide(Image& image, Asset<Sprite> sprite, int side) {
  if (sprite) image.transform().SetSize(sprite->size * (image.transform().size()[side] / sprite->size[side]));
  image.sprite = std::move(sprite);
}

}  // namespace

Ticks LazyUtils::NextMidNight() { return StartOfDay(host().UtcNow()) + kTicksPerDay; }

Ticks LazyUtils::NextMonday() {
  const Ticks tomorrow = NextMidNight();
  // Monday counts as 1. If tomorrow is Wednesday, (8 - 3) % 7 adds 5 days; if it is Monday, 7 % 7
  // adds none.
  return tomorrow + (8 - static_cast<int>(WeekdayOf(tomorrow))) % 7 * kTicksPerDay;
}

Ticks LazyUtils::TimeUntilNextDay() { return kTicksPerDay - host().UtcNow() % kTicksPerDay; }

void LazyUtils::SetImageByWidth(Image& image, Asset<Sprite> sprite) {
  SetImageKeepingSide(image, std::move(sprite), 0);
}

void LazyUtils::SetImageByHeight(Image& image, Asset<Sprite> sprite) {
  SetImageKeepingSide(image, std::move(sprite), 1);
}

Vec3 LazyUtils::RandomFlatCircle2D(const Vec3& position, float radius, engine::Random& random) {
  // The root spreads points evenly over the area: a quarter of them fall within half the radius.
  const float distance = radius * std::sqrt(random.Value());
  const float angle = 2 * kPi * random.Value();
  return position + Vec3(std::cos(angle), std::sin(angle), 0) * distance;
}
