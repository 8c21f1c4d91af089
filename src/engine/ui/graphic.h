// What images and labels have in common. Without a canvas above it, one stands in the world by itself.
#pragma once

#include "engine/flat/painter.h"

namespace engine {

class Graphic : public Painter {
 public:
  static void Describe(Type<Graphic>& type) {
    type.Base<Painter>()
        .Field("color", &Graphic::color)
        .Field("alpha", &Graphic::alpha, &Graphic::SetAlpha)
        .Field("onTop", &Graphic::onTop);
  }
  Space space() const override { return onTop ? Space::WorldOnTop : Space::World; }

  float alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  Color color;
  bool onTop = false;  // without a canvas: models in front of it do not hide it
};

}  // namespace engine
