// One line that the player types. Its label shows the text as it stands: tags in it mean nothing.
#pragma once

#include "engine/ui/label.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class TextField : public Component, public PressHandler {
 public:
  static void Describe(Type<TextField>& type);
  void Validate() const override;
  void OnEnable() override { Show(); }
  void OnFrame(float dt) override;
  void OnDisable() override;
  void OnPointerClick(const PointerEvent&) override { Focus(); }

  const std::string& text() const { return text_; }
  // Drops control characters, malformed UTF-8 and what is beyond the limit, as typing does. Raises no event.
  void SetText(std::string_view text);

  bool focused() const;
  void Focus();
  // Return, Escape and a touch elsewhere do this too.
  void EndEditing();

  Ref<Label> label;
  Ref<Object> placeholder;  // shown while there is neither text nor focus
  Ref<Graphic> caret;       // follows the end of the text
  int characterLimit = 0;   // in code points; 0 is none
  Event onChange;
  Event onEnd;

 private:
  void Show();
  void Release();

  std::string text_;
  float sinceEdit_ = 0;
};

}  // namespace engine
