/*
 * Draws a string through a TextLayout that is kept between frames. Two results are cached
 * separately, the layout in the object's own rectangle and the preferred size in a free box, each
 * beside the Setting it was made with. A Setting does not hold the text, so storing a different
 * text has to clear both.
 */
#include "engine/ui/label.h"

namespace engine {

void Label::Describe(Type<Label>& type) {
  type.Base<Graphic>()
      .Field("text", &Label::text, &Label::StoreText)
      .Field("fontSize", &Label::fontSize)
      .Field("minFontSize", &Label::minFontSize)
      .Field("align", &Label::align)
      .Field("verticalAlign", &Label::verticalAlign)
      .Field("wrap", &Label::wrap)
      .Field("richText", &Label::richText)
      .Field("lineSpacing", &Label::lineSpacing)
      .Field("language", &Label::language)
      .Field("bottomColor", &Label::bottomColor)
      .Field("outlineColor", &Label::outlineColor)
      .Field("outlineWeight", &Label::outlineWeight)
      .Field("visibleCharacters", &Label::visibleCharacters);
}

void Label::Paint(DrawList& list) const {
  if (text_.empty() || color.a <= 0) return;
  TextPaint paint = outlineColor.a > 0 ? TextPaint::Inked(layout().fontSize(), outlineColor) : TextPaint{};
  paint.outlineWidth *= outlineWeight;
  paint.outlineDrop *= outlineWeight;
  paint.color = color;
  if (bottomColor.a > 0) paint.bottomColor = bottomColor;
  list.AddText(layout(), paint, visibleCharacters);
}

void Label::SetText(std::string_view text) {
  OnSetText();
  StoreText(text);
}

void Label::StoreText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  laidOutFor_.reset();
  measuredFor_.reset();
}

// The reference is to the cache itself, so a later call after a change overwrites what it shows.
const TextLayout& Label::layout() const {
  const Setting setting{*this, transform().rect(), TextLanguageRevision()};
  if (laidOutFor_ != setting) {
    layout_.Set(text_, setting.style, setting.box);
    laidOutFor_ = setting;
  }
  return layout_;
}

// Only the last width is remembered: asking with two widths in turn measures anew each time. At
// fontSize 40 the result is 0.4 larger on both axes than the measured bounds.
Vec2 Label::PreferredSize(float maxWidth) const {
  constexpr float kAmple = 10000;
  Setting setting{*this, {Vec2(0), {std::min(maxWidth, kAmple), kAmple}}, TextLanguageRevision()};
  setting.style.minFontSize = 0;
  if (measuredFor_ != setting) {
    // A hair more than was measured, so that rounding cannot wrap or shrink the text in that box.
    measure_ = TextLayout(text_, setting.style, setting.box).bounds().size() + fontSize * 0.01f;
    measuredFor_ = setting;
  }
  return measure_;
}

}  // namespace engine
