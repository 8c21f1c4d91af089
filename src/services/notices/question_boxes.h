// Boxes that wait for an answer. An answer runs one action, once, and forgets both.
#pragma once

#include "engine/animation/clip_player.h"
#include "services/widgets/font_pro.h"

// The scene's box. A new question replaces one that is still open.
class QN_BlockQuestionNotice : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<QN_BlockQuestionNotice>& type);
  void OnCreate() override { instance = this; }

  void ShowMessageQuestion(Action okCallback, Action cancelCallBack, std::string_view questionText);
  void ShowMessageOKOnly(Action okCallback, std::string_view questionText);
  void OnClickOK() { Answer(tempOKAction_); }
  void OnClickCancel() { Answer(tempCancelAction_); }

  static inline engine::Ref<QN_BlockQuestionNotice> instance;

  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<engine::Label> question;
  engine::Ref<engine::Object> cancelButton;
  engine::Ref<engine::Object> okButton;

 private:
  void Answer(Action chosen);

  Action tempOKAction_;
  Action tempCancelAction_;
};

// A box with a title of its own, which exists only until it is answered.
class RV_SuperMsg : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<RV_SuperMsg>& type);
  // Makes the box if there is none.
  static engine::Ref<RV_SuperMsg> instance();

  void ShowMsg(int titleId, int strId, Action confirm, Action no);
  void ShowMsg(std::string_view message);
  void OnClickConfirm() { Answer(confirmAction_); }
  void OnClickNo() { Answer(noAction_); }

  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<FontPro> title;
  engine::Ref<FontPro> text;
  engine::Ref<FontPro> confirmLabel;
  engine::Ref<FontPro> noLabel;

 private:
  void Show(int titleId, std::string_view message, Action confirm, Action no);
  void Answer(Action chosen);

  static inline engine::Ref<RV_SuperMsg> instance_;

  Action confirmAction_;
  Action noAction_;
};
