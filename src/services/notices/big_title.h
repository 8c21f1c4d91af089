// A two-line title across the whole screen, for a great moment. It closes itself, runs a follow-up and then
// asks for a rating.
#pragma once

#include "engine/animation/clip_player.h"
#include "services/widgets/font_pro.h"

class KY_BigTitle : public engine::Component {
 public:
  static void Describe(engine::Type<KY_BigTitle>& type);
  // Makes the banner if there is none. It shows nothing until Setup.
  static engine::Ref<KY_BigTitle> GetInstance();

  // On a banner that is still there, the show starts over.
  void Setup(std::string_view upper, std::string_view down, std::function<void()> followUp);
  void OnClickExit();

  static inline engine::Ref<KY_BigTitle> instance;

  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<engine::Object> block;  // catches taps while the banner is up
  engine::Ref<FontPro> upperLabel;
  engine::Ref<FontPro> downLabel;

 private:
  void Exit();

  std::function<void()> followUpAction_;
  bool canExit_ = false;
  bool exited_ = false;
};
