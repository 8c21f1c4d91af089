// The pool of numbers that float up over the screen and fade: gains on the counter bars, heals in battle.
#pragma once

#include "battle/feedback/idle_labels.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class QN_ValueDisplay2D;

// One number of the pool. Its clip floats and fades it, and ends by calling Callback_EndLabel.
class QN_ValueDisplayLabel2D : public engine::Component {
 public:
  static void Describe(engine::Type<QN_ValueDisplayLabel2D>& type);

  void Callback_EndLabel();

  engine::Ref<engine::Label> label;
  engine::Ref<engine::Image> icon;
  engine::Ref<QN_ValueDisplay2D> pool;
};

// Labels are never made or destroyed while it runs: when all are showing, a further number is dropped.
class QN_ValueDisplay2D : public engine::Component {
 public:
  static void Describe(engine::Type<QN_ValueDisplay2D>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // With `location` the position is local to the pool, as for a point of the screen; otherwise it is in the
  // world. Without an icon the label shows none.
  void ShowValue(bool location, int value, engine::Vec3 position, engine::Color colorCode,
                 engine::Asset<engine::Sprite> icon = nullptr);
  void ShowValue(bool location, std::string_view _str, engine::Vec3 position, engine::Color colorCode,
                 engine::Asset<engine::Sprite> icon = nullptr);
  void RecycleLabel(QN_ValueDisplayLabel2D& label);

  static inline engine::Ref<QN_ValueDisplay2D> instance;

  std::vector<engine::Ref<QN_ValueDisplayLabel2D>> labels;

 private:
  IdleLabels<QN_ValueDisplayLabel2D> idle_;
};
