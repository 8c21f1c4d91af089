#include "data/helpers/extensions.h"

#include <charconv>

#include "engine/core/screen.h"
#include "engine/text/unicode.h"
#include "engine/ui/label.h"

using namespace engine;

Vec3 ExtensionMethods_Camera::ScreenOnPlane(const Camera& camera) {
  const Ray ray = camera.ScreenRay(screen().size() / 2.0f);
  if (std::abs(ray.direction.y) < 1e-6f) return Vec3(0);
  const float distance = -ray.origin.y / ray.direction.y;
  // A camera that looks away from the ground gives the point as far ahead as the ground is behind.
  return distance > 0 || distance < -1 ? ray.At(std::abs(distance)) : Vec3(0);
}

int MyExtensions::ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

void MyExtensions::SetText(Label& label, std::string text) {
  label.SetText(ReplaceAll(std::move(text), "<VR>", ""));
}
