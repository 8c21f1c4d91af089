/*
 * Edits one line of text from the input of each frame. One field at a time owns the keyboard,
 * through a reference kept in the run state: Focus takes it after ending the other field's
 * editing, and EndEditing or disabling gives it back. The owner first applies what was typed, then
 * looks for a reason to stop, and last draws label, placeholder and caret.
 */
#include "engine/ui/text_field.h"

#include "engine/core/frame_time.h"
#include "engine/input/input.h"
#include "engine/text/unicode.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {

constexpr float kBlinkSeconds = 1;

struct Keyboard {
  Ref<TextField> owner;
};

// Joiners and direction marks stay, since Persian is typed with them.
std::string Acceptable(std::string_view text, int limit) {
  std::u32string characters = DecodeUtf8(text);
  std::erase_if(characters, [](char32_t c) {
    // Line breaks and tabs fall under the control characters, and U+2028 and U+2029 break lines
    // too, so the text stays on one line.
    return c < U' ' || (c >= 0x7f && c < 0xa0) || c == U'\u2028' || c == U'\u2029' || c == U'\ufffd';
  });
  // Cut after the removal, so that dropped characters use up none of the limit, and before
  // encoding, so that no UTF-8 sequence is split.
  if (limit > 0 && std::ssize(characters) > limit) characters.resize(limit);
  return EncodeUtf8(characters);
}

}  // namespace

void TextField::Describe(Type<TextField>& type) {
  type.Field("label", &TextField::label)
      .Field("placeholder", &TextField::placeholder)
      .Field("caret", &TextField::caret)
      .Field("characterLimit", &TextField::characterLimit)
      .Field("text", &TextField::text, &TextField::SetText)
      .Field("onChange", &TextField::onChange)
      .Field("onEnd", &TextField::onEnd)
      .Operation("Focus", &TextField::Focus);
}

void TextField::Validate() const {
  if (!label) throw std::runtime_error("a TextField needs a `label`");
}

void TextField::OnFrame(float) {
  if (!focused()) return;
  // Unscaled, so that the caret blinks on while the game's time is slowed or stopped.
  sinceEdit_ += frameTime().unscaledDelta;
  const bool erase = input().Pressed(Key::Backspace);
  if (erase || !input().typedText().empty()) {
    const std::string before = text_;
    SetText(erase ? FirstCharacters(before, CharacterCount(before) - 1) : before + input().typedText());
    // Compared after the filter: a character that was dropped, or one beyond the limit, raises no
    // event.
    if (text_ != before) onChange.Emit();
  }

  const bool touchedElsewhere = std::ranges::any_of(input().touches(), [this](const Touch& touch) {
    return touch.phase == TouchPhase::Began && PressReceiver(touch.position).get() != &object();
  });
  if (touchedElsewhere || input().Pressed(Key::Return) || input().Pressed(Key::Escape)) EndEditing();
  Show();
}

// A field that goes away with its screen raises no event.
void TextField::OnDisable() { Release(); }

void TextField::SetText(std::string_view text) {
  text_ = Acceptable(text, characterLimit);
  sinceEdit_ = 0;
  if (running()) Show();
}

bool TextField::focused() const { return RunState<Keyboard>().owner.get() == this; }

void TextField::Focus() {
  if (!running() || focused()) return;
  Ref<TextField>& owner = RunState<Keyboard>().owner;
  if (owner) owner->EndEditing();
  // What listens to the other field may have hidden this one.
  if (!running()) return;
  owner = this;
  input().textEntry = true;
  sinceEdit_ = 0;
  Show();
}

void TextField::EndEditing() {
  if (!focused()) return;
  // Given up before the event, so that a listener finds this field without focus and may focus
  // another.
  Release();
  Show();
  onEnd.Emit();
}

void TextField::Release() {
  // Without this check, disabling an idle field would switch off the typing of the one in focus.
  if (!focused()) return;
  RunState<Keyboard>().owner = nullptr;
  input().textEntry = false;
}

void TextField::Show() {
  label->richText = false;
  label->wrap = false;
  label->SetText(text_);
  if (placeholder) placeholder->SetActive(text_.empty() && !focused());
  if (!caret) return;
  // Lit for the first half of each second. An edit sets `sinceEdit_` to 0, so the caret stays lit
  // during steady typing.
  caret->SetAlpha(focused() && std::fmod(sinceEdit_, kBlinkSeconds) < kBlinkSeconds / 2 ? 1 : 0);
  if (!focused()) return;
  const Vec2 end(label->layout().endCaret().x, label->transform().rect().center().y);
  caret->transform().SetPosition(label->transform().TransformPoint(Vec3(end, 0)));
}

}  // namespace engine
