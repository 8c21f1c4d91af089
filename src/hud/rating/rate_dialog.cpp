/*
 * Carries a rating from the star tap to the store's review or to a feedback mail, and then takes
 * the dialog down. The count kept by OnClickStar decides in OnClickRate which way it goes. Both
 * ways end in OnClickExit, which also runs when the focus returns, and closed_ lets only its first
 * call through. _instance is given up as soon as closing begins, so a fading dialog and a new one
 * can exist side by side.
 */
#include "hud/rating/rate_dialog.h"

#include "data/product_settings.h"
#include "engine/animation/tween.h"
#include "engine/core/format.h"
#include "engine/core/run_state.h"
#include "engine/host/link_opener.h"
#include "engine/scene/world.h"
#include "hud/overlay/open_over_hud.h"
#include "services/common_util.h"
#include "services/game_signals.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/RV_Rate";

void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void FadeOut(const Ref<ClipPlayer>& clip) {
  if (clip) clip->Play(CommonUtil::closeAni);
}

}  // namespace

void RV_Rate::Describe(Type<RV_Rate>& type) {
  type.Field("animationHere", &RV_Rate::animationHere)
      .Field("animationHere1", &RV_Rate::animationHere1)
      .Field("animationHere2", &RV_Rate::animationHere2)
      .Field("animationHere3", &RV_Rate::animationHere3)
      .Field("starObject", &RV_Rate::starObject)
      .Field("ButtonOK", &RV_Rate::ButtonOK)
      .Field("ButtonNoOK", &RV_Rate::ButtonNoOK)
      .Operation("OnClickStar", &RV_Rate::OnClickStar)
      .Operation("OnClickRate", &RV_Rate::OnClickRate)
      .Operation("OnClickReview", &RV_Rate::OnClickReview)
      .Operation("OpenReview", &RV_Rate::OpenReview)
      .Operation("OnClickEmail", &RV_Rate::OnClickEmail)
      .Operation("OnClickExit", &RV_Rate::OnClickExit);
}

void RV_Rate::OnCreate() { _instance = this; }

void RV_Rate::OnDestroy() {
  // A newer dialog may hold the slot by now, and it must not be cleared by the old one's end.
  if (_instance.get() == this) _instance = nullptr;
}

void RV_Rate::OnFocus(bool focused) {
  // Back from the store's review or the mail program.
  if (focused) OnClickExit();
}

Ref<RV_Rate> RV_Rate::instance() {
  if (!_instance) _instance = OpenOverHud<RV_Rate>(kTemplate);
  return _instance;
}

void RV_Rate::Setup(Action action) { callBack = std::move(action); }

void RV_Rate::ListenForRequests() {
  struct Listening {
    bool on = false;
  };
  // exchange returns the earlier value: false on the first call, which goes on to add the
  // listener, and true afterwards, so one request never sets up the dialog twice.
  if (std::exchange(RunState<Listening>().on, true)) return;
  gameSignals().reviewWanted.Add([] { instance()->Setup(nullptr); });
}

void RV_Rate::PlayClick(bool back) const {
  if (const Ref<SoundHandler> sound = SoundHandler::instance)
    sound->PlayEffectSound(back ? sound->UI_Click_Back : sound->UI_Click, 1);
}

void RV_Rate::OnClickStar(int num) {
  PlayClick(false);
  Show(ButtonOK, true);
  Show(ButtonNoOK, false);
  starCount = num;
  // num counts from 1 and i from 0: with num 3, objects 0, 1 and 2 light up and the rest go dark.
  for (std::size_t i = 0; i < starObject.size(); ++i) Show(starObject[i], static_cast<int>(i) < num);
}

void RV_Rate::OnClickRate() {
  // Zero means that no star has been tapped yet.
  if (starCount == 0 || closed_) return;
  FadeOut(animationHere1);
  // Three stars open the feedback page, four go on to the review.
  if (starCount < kLeastForReview) {
    PlayClick(false);
    if (animationHere3) animationHere3->object().SetActive(true);
  } else {
    OnClickReview();
  }
}

void RV_Rate::OnClickReview() {
  // Stored before the store is asked, so it records the player's choice and not that a review was
  // shown.
  host().preferences().Set(rated_PKey, 1);
  PlayClick(false);
  // The dialog closes after 5 seconds even if the store never answers.
  DelayedCall(this, kReviewCloseSeconds, [this] { OnClickExit(); });
  DelayedCall(this, 0, [this] { StartReview(); });
}

void RV_Rate::StartReview() {
  // The store answers later, perhaps once the dialog has gone.
  host().RequestReview([self = Ref<RV_Rate>(this)](std::optional<std::string> ticket) {
    if (!ticket) return LogWarning("the store cannot review the game here");
    if (self) self->_playReviewInfo = ticket;
    // Launched with the callback's own ticket, so the review still starts when the dialog has
    // gone.
    host().LaunchReview(*ticket, [self](bool shown) {
      if (self) self->_playReviewInfo.reset();
      if (!shown) LogWarning("the store did not show its review");
    });
  });
}

void RV_Rate::OpenReview() {
  PlayClick(false);
  if (animationHere2) animationHere2->object().SetActive(true);
}

std::string RV_Rate::FeedbackMail(std::string_view address, std::string_view language,
                                  const DeviceFacts& device) {
  // %0D%0A is an encoded line break. The address goes in as it stands, while the language and the
  // device's texts pass through PercentEncode.
  return Format(
      "mailto:{}?subject=Harborfold[Game Feedback][{}]&body=%0D%0A%0D%0A%0D%0A%0D%0A{} %0D%0ACPU : {}"
      "%0D%0AGPU : {}%0D%0AOS : {}%0D%0AModel : {}%0D%0A",
      address, PercentEncode(language), std::string(62, '-'), PercentEncode(device.processor),
      PercentEncode(device.graphics), PercentEncode(device.system), PercentEncode(device.model));
}

void RV_Rate::OnClickEmail() {
  if (closed_) return;
  PlayClick(false);
  const DeviceFacts& device = host().device();
  host().OpenLink(FeedbackMail(ProductSettings::kSupportAddress, device.language, device));
  OnClickExit();
}

void RV_Rate::OnClickExit() {
  // The focus and the review's delay may both close it.
  if (std::exchange(closed_, true)) return;
  // A rating asked for while it fades gets a dialog of its own.
  if (_instance.get() == this) _instance = nullptr;
  PlayClick(true);
  FadeOut(animationHere);
  FadeOut(animationHere2);
  FadeOut(animationHere3);
  // Only the removal waits for the fade; the callback below runs at once.
  DelayedCall(this, kCloseSeconds, [this] {
    CancelTweens(object());
    Destroy(object());
  });
  // Emptied before the call, so the action cannot run a second time, and with _instance already
  // free it may open another dialog.
  if (const Action action = std::exchange(callBack, nullptr)) action();
}
