/*
 * Shows floating numbers from a fixed set of labels: ShowValue takes the oldest idle one, places
 * it and switches it on, and when its clip ends Callback_EndLabel hides it and queues it again
 * through its pool.
 */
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
  idle_.Adopt(labels, this);
}

void QN_ValueDisplay2D::OnDestroy() {
  // A pool that was created later may already have taken over the instance; the check keeps that
  // one registered.
  if (instance.get() == this) instance = nullptr;
}

void QN_ValueDisplay2D::ShowValue(bool location, int value, Vec3 position, Color colorCode,
                                  Asset<Sprite> icon) {
  ShowValue(location, std::to_string(value), position, colorCode, std::move(icon));
}

void QN_ValueDisplay2D::ShowValue(bool location, std::string_view _str, Vec3 position, Color colorCode,
                                  Asset<Sprite> icon) {
  QN_ValueDisplayLabel2D* shown = idle_.Take(_str, colorCode, icon);
  if (!shown) return;
  if (location) {
    shown->transform().SetLocalPosition(position);
  } else {
    shown->transform().SetPosition(position);
  }
  // Switched on last, so that the label does not appear at the place of its previous number.
  shown->object().SetActive(true);
}

void QN_ValueDisplay2D::RecycleLabel(QN_ValueDisplayLabel2D& label) { idle_.Return(label); }
