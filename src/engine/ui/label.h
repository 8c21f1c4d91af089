// Shows a text in its object's rectangle.
#pragma once

#include "engine/ui/graphic.h"

namespace engine {

inline EnumNames<HorizontalAlign> NamesOf(HorizontalAlign) {
  using enum HorizontalAlign;
  return {{"Left", Left}, {"Center", Center}, {"Right", Right}, {"Start", Start}};
}
inline EnumNames<VerticalAlign> NamesOf(VerticalAlign) {
  using enum VerticalAlign;
  return {{"Top", Top}, {"Middle", Middle}, {"Bottom", Bottom}};
}

// The fields of its TextStyle are its own. It is shaped again only when the text, the style, the size of the
// rectangle or the language has changed, so setting the same text every frame costs nothing.
class Label : public Graphic, public TextStyle {
 public:
  static void Describe(Type<Label>& type);
  void Paint(DrawList& list) const override;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  // As the player reads it.
  std::string plainText() const { return richText ? PlainText(text_) : text_; }

  const TextLayout& layout() const;
  // The box that the text needs at its full font size, wrapped at `maxWidth` if it wraps.
  Vec2 PreferredSize(float maxWidth = kInfinity) const;

  Color bottomColor = kClear;  // unless clear, the letters fade to it from `color`
  Color outlineColor = kClear;
  float outlineWeight = 1;     // times the width that suits the font size
  int visibleCharacters = -1;  // negative shows all; the rest keep their room

 protected:
  // Before every SetText, also of the same text, but not for the text that content gives.
  virtual void OnSetText() {}

 private:
  void StoreText(std::string_view text);

  // All but the text that a layout depends on.
  struct Setting {
    TextStyle style;
    Rect box;
    unsigned language;
    bool operator==(const Setting&) const = default;
  };

  std::string text_;
  mutable std::optional<Setting> laidOutFor_;
  mutable TextLayout layout_;
  mutable std::optional<Setting> measuredFor_;
  mutable Vec2 measure_{0};
};

}  // namespace engine
