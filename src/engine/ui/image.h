// Shows a sprite, or a plain colour, in its object's rectangle.
#pragma once

#include "engine/ui/graphic.h"

namespace engine {

// The way in which a partly filled image grows.
enum class Fill { Right, Left, Up, Down, Clockwise, Anticlockwise };
inline EnumNames<Fill> NamesOf(Fill) {
  return {{"Right", Fill::Right}, {"Left", Fill::Left},           {"Up", Fill::Up},
          {"Down", Fill::Down},   {"Clockwise", Fill::Clockwise}, {"Anticlockwise", Fill::Anticlockwise}};
}

// A sprite with a border is sliced: its corners keep their size while the rest stretches.
class Image : public Graphic {
 public:
  static void Describe(Type<Image>& type);
  void Paint(DrawList& list) const override;

  // Gives the object the sprite's own size.
  void SetNativeSize();

  Asset<Sprite> sprite;
  bool preserveAspect = false;  // as large as fits, in the middle, and never sliced; no sprite, no picture
  float borderScale = 1;
  Fill fill = Fill::Right;  // the round ones start at the top, and are never sliced
  float fillAmount = 1;
  bool grey = false;
  bool additive = false;

 private:
  friend class Button;

  bool onIdleButton_ = false;
};

}  // namespace engine
