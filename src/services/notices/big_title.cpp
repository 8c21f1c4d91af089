/*
 * GetInstance makes the banner, Setup starts the show, and Exit, reached by a tap or by the timer,
 * takes it down in timed steps. The follow-up runs one second into the exit, and the object goes a
 * second after that.
 */
#include "services/notices/big_title.h"

#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "services/common_util.h"

using namespace engine;

void KY_BigTitle::Describe(Type<KY_BigTitle>& type) {
  type.Field("animations", &KY_BigTitle::animations)
      .Field("block", &KY_BigTitle::block)
      .Field("upperLabel", &KY_BigTitle::upperLabel)
      .Field("downLabel", &KY_BigTitle::downLabel)
      .Operation("OnClickExit", &KY_BigTitle::OnClickExit);
}

Ref<KY_BigTitle> KY_BigTitle::GetInstance() {
  if (!instance) instance = Instantiate<KY_BigTitle>("Prefabs/KY_BigTitle");
  return instance;
}

void KY_BigTitle::Setup(std::string_view upper, std::string_view down, std::function<void()> followUp) {
  upperLabel->SetText(upper);
  downLabel->SetText(down);
  followUpAction_ = std::move(followUp);
  canExit_ = exited_ = false;
  block->SetActive(true);
  animations->Restart("KY_BigTitle_Show");
  // Must precede the new delayed calls: it clears those of an earlier show, which could otherwise
  // close or destroy the restarted banner.
  CancelTweens(object());
  DelayedCall(this, 2, [this] { canExit_ = true; });
  DelayedCall(this, 5, [this] { Exit(); });
}

void KY_BigTitle::OnClickExit() {
  if (canExit_) Exit();
}

void KY_BigTitle::Exit() {
  // A tap after 3 seconds and the timer at 5 both arrive here; only the first may act.
  if (std::exchange(exited_, true)) return;
  block->SetActive(false);
  animations->Play("KY_BigTitle_Exit");
  DelayedCall(this, 1, [this] {
    // The member is emptied before the action runs, so the action may call Setup and store a new
    // follow-up.
    if (const auto action = std::exchange(followUpAction_, nullptr)) action();
  });
  DelayedCall(this, 2, [this] {
    instance = nullptr;
    Destroy(object());
    CommonUtil::OnShowAskForReview();
  });
}
