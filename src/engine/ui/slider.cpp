/*
 * Turns a value into anchors, and a touch into a value. Setting the value of a running bar places
 * its fill and handle again. A slider maps a press or a drag along its track to a value, sets it
 * by the same path and then raises its event.
 */
#include "engine/ui/slider.h"

#include "engine/ui/pointer.h"

namespace engine {

void Bar::Describe(Type<Bar>& type) {
  type.Field("minValue", &Bar::minValue)
      .Field("maxValue", &Bar::maxValue)
      .Field(
          "value", [](const Bar& bar) { return bar.value_; }, &Bar::SetValue)
      .Field("fill", &Bar::fill)
      .Field("handle", &Bar::handle)
      .Field("roundEnds", &Bar::roundEnds);
}

void Bar::SetValue(float value) {
  // Stored as given and held to the ends when read, so `minValue` and `maxValue` may be set after
  // it.
  value_ = value;
  if (running()) Show();
}

void Bar::Show() {
  if (fill) {
    Transform& part = fill->transform();
    const Vec2 track = transform().size();
    // A track 200 wide and 20 high gives a least length of 0.1: a fraction of 0.03 is drawn as
    // 0.1, while 0 stays empty.
    const float least = roundEnds && fraction() > 0 && track.x > track.y ? track.y / track.x : 0;
    part.SetAnchors({0, part.anchorMin().y}, {std::max(fraction(), least), part.anchorMax().y});
  }
  if (handle) {
    Transform& part = handle->transform();
    part.SetAnchors({fraction(), part.anchorMin().y}, {fraction(), part.anchorMax().y});
  }
}

void Slider::Describe(Type<Slider>& type) {
  type.Base<Bar>()
      .Field("interactable", &Slider::interactable)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("onChange", &Slider::onChange);
}

void Slider::MoveTo(Vec2 screenPoint) {
  const Object& track = handle && handle->parent() ? *handle->parent() : object();
  const Rect rect = track.transform().rect();
  const auto local = ScreenToLocal(track, screenPoint);
  if (!interactable || !local || rect.size().x <= 0) return;
  // With ends 0 and 10, a touch 30 into a track 120 wide gives 2.5, and 3 with `wholeNumbers`.
  float wanted = Lerp(minValue, maxValue, (local->x - rect.min.x) / rect.size().x);
  if (wholeNumbers) wanted = std::round(wanted);
  if (wanted == value()) return;
  SetValue(wanted);
  onChange.Emit();
}

}  // namespace engine
