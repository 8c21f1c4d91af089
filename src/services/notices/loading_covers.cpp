/*
 * Two separate covers, each opened with a time limit. QN_BlockLoading belongs to the scene and
 * becomes tappable after its limit. RV_LoadingOverlay is instantiated on demand and closes by
 * itself. Both mix calls by name, which need the operations registered in Describe, with delayed
 * lambdas that carry the failure action.
 */
#include "services/notices/loading_covers.h"

#include "engine/animation/tween.h"
#include "engine/scene/world.h"

using namespace engine;

void QN_BlockLoading::Describe(Type<QN_BlockLoading>& type) {
  type.Field("whole", &QN_BlockLoading::whole)
      .Field("bg", &QN_BlockLoading::bg)
      .Field("bg_Bth", &QN_BlockLoading::bg_Bth)
      .Field("circle", &QN_BlockLoading::circle)
      .Operation("CloseLoading", &QN_BlockLoading::CloseLoading)
      .Operation("canClose", &QN_BlockLoading::canClose);
}

void QN_BlockLoading::OnCreate() {
  instance = this;
  // The cover starts hidden but is already reachable through `instance`.
  whole->SetActive(false);
}

void QN_BlockLoading::OpenLoadingAutoClose(float time, const Action& /*failedAction*/) {
  SetShown(true);
  CallLater(*this, "CloseLoading", time);
}

void QN_BlockLoading::OpenLoading(float timeCanClose, Action failedAction) {
  SetShown(true);
  // A call left from an earlier opening would make this one tappable too soon.
  CancelCalls(*this, "canClose");
  CallLater(*this, "canClose", timeCanClose);
  if (!failedAction) return;
  failedAction_ = std::move(failedAction);
  DelayedCall(this, timeCanClose, [this] {
    // The member is emptied first, so if several of these calls are pending, only the first finds
    // an action.
    if (const Action action = std::exchange(failedAction_, nullptr)) action();
  });
}

void QN_BlockLoading::SetShown(bool shown) {
  for (const Ref<Object>& part : {whole, bg, circle}) part->SetActive(shown);
  // Locked on opening and closing alike; only canClose unlocks it.
  bg_Bth->SetInteractable(false);
}

void RV_LoadingOverlay::Describe(Type<RV_LoadingOverlay>& type) {
  type.Field("cover", &RV_LoadingOverlay::cover)
      .Field("loadingSign", &RV_LoadingOverlay::loadingSign)
      .Operation("CloseLoading", &RV_LoadingOverlay::CloseLoading);
}

Ref<RV_LoadingOverlay> RV_LoadingOverlay::instance() {
  if (!instance_) instance_ = Instantiate<RV_LoadingOverlay>("Prefabs/RV_LoadingOverlay");
  return instance_;
}

void RV_LoadingOverlay::OpenLoading(float timeCanClick, Action failedAction) {
  // Open cancels pending calls, so it must come before the DelayedCall below. The extra 0.1 lets
  // the action run first: with a limit of 10 seconds it runs at 10 and the cover closes at 10.1.
  Open(true, timeCanClick + 0.1f);
  DelayedCall(this, timeCanClick, [this, failedAction = std::move(failedAction)] {
    cover->SetInteractable(true);
    if (failedAction) failedAction();
  });
}

void RV_LoadingOverlay::OpenBlack() { Open(false, 50); }

// Cancelling is what keeps the failure action from running after a timely close.
void RV_LoadingOverlay::CloseLoading() {
  CancelTweens(object());
  CancelCalls(*this);
  cover->object().SetActive(false);
}

// The named call and the delayed lambda are cancelled separately. Either one, left from an earlier
// opening, would cut this one short.
void RV_LoadingOverlay::Open(bool withSign, float seconds) {
  CancelTweens(object());
  CancelCalls(*this);
  cover->object().SetActive(true);
  cover->SetInteractable(false);
  loadingSign->SetActive(withSign);
  CallLater(*this, "CloseLoading", seconds);
}
