#include "battle/feedback/value_display.h"

using namespace engine;

void QN_ValueDisplayLabel2D::Describe(Type<QN_ValueDisplayLabel2D>& type) {
  type.Field("label", &QN_ValueDisplayLabel2D::label)
      .Field("icon", &QN_ValueDisplayLabel2D::icon)
      .Operation("Callback_EndLabel", &QN_ValueDisplayLabel2D::Callback_EndLabel);
}

void QN_ValueDisplayLabel2D::Callback_EndLabel() {
  object().SetActive(false);
  if (pool) pool->RecycleLabel(*this);
}

void QN_ValueDisplay2D::Describe(Type<QN_ValueDisplay2D>& type) {
  type.Field("labels", &QN_ValueDisplay2D::labels);
}

void QN_ValueDisplay2D::OnCreate() {
  instance = this;
  for (const Ref<QN_ValueDisplayLabel2D>& label : labels) {
    label->pool = this;
    label->object().SetActive(false);
    queue_.push_back(label);
  }
}

void QN_ValueDisplay2D::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void QN_ValueDisplay2D::ShowValue(bool location, int value, Vec3 position, Color colorCode,
                                  Asset<Sprite> icon) {
  ShowValue(location, std::to_string(value), position, colorCode, std::move(icon));
}

void QN_ValueDisplay2D::ShowValue(bool location, std::string_view _str, Vec3 position, Color colorCode,
                                  Asset<Sprite> icon) {
  // A label that was destroyed with its object has no turn to wait for.
  while (!queue_.empty() && !queue_.front()) queue_.pop_front();
  if (queue_.empty()) return;
  QN_ValueDisplayLabel2D& shown = *queue_.front();
  queue_.pop_front();
  if (shown.icon) {
    shown.icon->sprite = icon;
    shown.icon->object().SetActive(static_cast<bool>(icon));
  }
  if (shown.label) {
    shown.label->SetText(_str);
    shown.label->color = colorCode;
  }
  if (location) {
    shown.transform().SetLocalPosition(position);
  } else {
    shown.transform().SetPosition(position);
  }
  shown.object().SetActive(true);
}

void QN_ValueDisplay2D::RecycleLabel(QN_ValueDisplayLabel2D& label) {
  if (std::ranges::find(queue_, Ref<QN_ValueDisplayLabel2D>(&label)) == queue_.end())
    queue_.push_back(&label);
}
