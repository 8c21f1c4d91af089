/*
 * Both boxes keep two actions until a button hands one of them to Answer, which clears the pair
 * before running the choice. QN_BlockQuestionNotice lives in the scene and is reused, so its
 * animation is restarted for every question. RV_SuperMsg is made on demand and destroyed shortly
 * after the answer. Asking again while a box is open overwrites the stored actions, and the
 * earlier ones never run.
 */
#include "services/notices/question_boxes.h"

#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

// These three are ids in the text catalogue, so the words follow the chosen language.
constexpr int kPlainTitleText = 137;
constexpr int kConfirmText = 3014;
constexpr int kDeclineText = 144;

}  // namespace

void QN_BlockQuestionNotice::Describe(Type<QN_BlockQuestionNotice>& type) {
  type.Field("animations", &QN_BlockQuestionNotice::animations)
      .Field("question", &QN_BlockQuestionNotice::question)
      .Field("cancelButton", &QN_BlockQuestionNotice::cancelButton)
      .Field("okButton", &QN_BlockQuestionNotice::okButton)
      .Operation("OnClickOK", &QN_BlockQuestionNotice::OnClickOK)
      .Operation("OnClickCancel", &QN_BlockQuestionNotice::OnClickCancel);
}

void QN_BlockQuestionNotice::ShowMessageQuestion(Action okCallback, Action cancelCallBack,
                                                 std::string_view questionText) {
  tempOKAction_ = std::move(okCallback);
  tempCancelAction_ = std::move(cancelCallBack);
  // Both buttons are switched on each time, because an earlier OK-only question may have hidden
  // one.
  okButton->SetActive(true);
  cancelButton->SetActive(true);
  question->SetText(questionText);
  animations->Restart("BlockGain_Show");
}

void QN_BlockQuestionNotice::ShowMessageOKOnly(Action okCallback, std::string_view questionText) {
  ShowMessageQuestion(std::move(okCallback), nullptr, questionText);
  // Has to follow the call above, which shows the button again.
  cancelButton->SetActive(false);
}

// The action comes last, since it may ask the next question.
void QN_BlockQuestionNotice::Answer(Action chosen) {
  animations->Play("BlockGain_Exit");
  // `chosen` is a copy, so clearing the members does not touch it. Clearing after the call would
  // wipe the actions of a question that the action has just asked.
  tempOKAction_ = tempCancelAction_ = nullptr;
  if (chosen) chosen();
}

void RV_SuperMsg::Describe(Type<RV_SuperMsg>& type) {
  type.Field("animations", &RV_SuperMsg::animations)
      .Field("title", &RV_SuperMsg::title)
      .Field("text", &RV_SuperMsg::text)
      .Field("confirmLabel", &RV_SuperMsg::confirmLabel)
      .Field("noLabel", &RV_SuperMsg::noLabel)
      .Operation("OnClickConfirm", &RV_SuperMsg::OnClickConfirm)
      .Operation("OnClickNo", &RV_SuperMsg::OnClickNo);
}

// After an answer the reference is empty, so the next call makes a fresh box even while the old
// one fades.
Ref<RV_SuperMsg> RV_SuperMsg::instance() {
  if (!instance_) instance_ = Instantiate<RV_SuperMsg>("Prefabs/RV_SuperMsg");
  return instance_;
}

void RV_SuperMsg::ShowMsg(int titleId, int strId, Action confirm, Action no) {
  Show(titleId, GameLanguageManager::GetStringById(strId), std::move(confirm), std::move(no));
}

// With no actions, either button merely closes the box.
void RV_SuperMsg::ShowMsg(std::string_view message) { Show(kPlainTitleText, message, nullptr, nullptr); }

// Both button labels are the same for every message; only the title and the text vary.
void RV_SuperMsg::Show(int titleId, std::string_view message, Action confirm, Action no) {
  title->SetText(GameLanguageManager::GetStringById(titleId));
  text->SetText(message);
  confirmLabel->SetText(GameLanguageManager::GetStringById(kConfirmText));
  noLabel->SetText(GameLanguageManager::GetStringById(kDeclineText));
  confirmAction_ = std::move(confirm);
  noAction_ = std::move(no);
}

void RV_SuperMsg::Answer(Action chosen) {
  // A message that the action shows needs a box of its own, as this one is leaving.
  if (instance_.get() == this) instance_ = nullptr;
  // A second tap during the fade finds both actions empty, so nothing runs twice.
  confirmAction_ = noAction_ = nullptr;
  if (const Ref<SoundHandler> sound = SoundHandler::instance) sound->PlayEffectSound(sound->UI_Click, 1);
  animations->Play("UI_Scale_FadeOut_1");
  // The delay leaves time for the fade to be seen before the object goes.
  DelayedCall(this, 0.2f, [this] { Destroy(object()); });
  if (chosen) chosen();
}
