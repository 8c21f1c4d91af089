/*
 * Runs a requirement's label and bar to each new count and holds dragging on the owning panel
 * until the result has been seen. Init puts up a state at once, without the owner. Refresh locks
 * dragging, starts a tween and ends in Settle, which plays the finish and releases the lock after
 * a delay that depends on the outcome. The tween and the wait sit in handles, so that a newer
 * Refresh replaces both.
 */
#include "buildings/panel/requirement_row.h"

#include <algorithm>
#include <string>

#include "engine/core/math.h"

using namespace engine;

void UpgradeRequirementRow::Describe(Type<UpgradeRequirementRow>& type) {
  type.Field("isSmallGroup", &UpgradeRequirementRow::isSmallGroup)
      .Field("isInited", &UpgradeRequirementRow::isInited)
      .Field("animationHere", &UpgradeRequirementRow::animationHere)
      .Field("animationHere2", &UpgradeRequirementRow::animationHere2)
      .Field("background", &UpgradeRequirementRow::background)
      .Field("value", &UpgradeRequirementRow::value)
      .Field("bar", &UpgradeRequirementRow::bar)
      .Field("greenFillButton", &UpgradeRequirementRow::greenFillButton)
      .Field("purpleFillButton", &UpgradeRequirementRow::purpleFillButton)
      .Operation("ResetBanner", &UpgradeRequirementRow::ResetBanner);
}

float UpgradeRequirementRow::RefreshSeconds(int from, int to) {
  // A rise of 1 takes 0.23 seconds and one of 10 takes 0.5; from 15 on the cap of 0.625 holds. A
  // fall of 7 or more gives 0 instead of a negative time.
  return std::max(0.0f, std::min(0.625f, 0.2f + 0.03f * static_cast<float>(to - from)));
}

void UpgradeRequirementRow::Show(float shown) {
  if (value) value->SetText(std::to_string(RoundToInt(shown)) + "/" + std::to_string(max));
  // A max of 0 asks for nothing and shows a full bar, which also avoids dividing by zero.
  if (bar) bar->SetValue(max > 0 ? shown / static_cast<float>(max) : 1.0f);
}

void UpgradeRequirementRow::Init(int currentValue, int maxValue, int key, int level) {
  current = currentValue;
  max = maxValue;
  itemKey = key;
  itemReqLevel = level;
  Show(static_cast<float>(current));
  if (current >= max) {
    resourcesOK = true;
    if (animationHere) animationHere->Play("KYBuildingManager3_ResGroup_OKFast");
  }
}

void UpgradeRequirementRow::Refresh(int newValue) {
  old = current;
  current = newValue;
  // Leaving before the cancels lets a running count, and the unlocking that follows it, go on when
  // the same value comes twice.
  if (old == current) return;
  const float seconds = RefreshSeconds(old, current);
  tween_.Cancel();
  wait_.Cancel();

  RequirementRowOwner* owner = Owner();
  if (owner && !owner->ShowsFullDetails() && isInited) {
    if (Animator* animator = owner->PanelAnimator()) {
      animator->Play("KYBuildingManager3_ANIM_Small_Resources");
      animator->ResetTrigger("SmallUpgradeComplete");
    }
  }
  if (animationHere2) animationHere2->Play("KYBuildingManager3_ResGroup_Value");
  if (owner) owner->SetLockDragging(true);
  isInited = false;

  const bool met = current >= max;
  // The row counts as met from the start of the run, not from its end.
  if (met) resourcesOK = true;
  const Ref<UpgradeRequirementRow> self = this;
  tween_ =
      tween::Value(this, static_cast<float>(old), static_cast<float>(current), seconds, [self](float shown) {
        self->Show(shown);
      }).OnComplete([self, met] { self->Settle(met); });
}

void UpgradeRequirementRow::Settle(bool met) {
  if (animationHere2) animationHere2->Play("KYBuildingManager3_ResGroup_Value_Stop");
  RequirementRowOwner* owner = Owner();
  if (!owner) return;
  const Ref<UpgradeRequirementRow> self = this;
  if (!met) {
    wait_ = DelayedCall(this, 1, [self] {
      RequirementRowOwner* owner = self->Owner();
      if (self->resourcesOK || !owner) return;
      owner->SetLockDragging(false);
      owner->OnEndDrag();
    });
  } else if (!isSmallGroup) {
    if (animationHere) animationHere->Play("KYBuildingManager3_ResGroup_OK");
    owner->SetLockDragging(false);
  } else if (object().activeInHierarchy() && !owner->ShowsFullDetails()) {
    wait_ = DelayedCall(this, 0.6f, [self] {
      RequirementRowOwner* owner = self->Owner();
      if (!owner) return;
      if (Animator* animator = owner->PanelAnimator()) animator->SetTrigger("SmallUpgradeComplete");
      // The lock outlasts the trigger by 2 seconds, so it goes 2.6 seconds after the count ended.
      self->wait_ = DelayedCall(self, 2, [self] {
        if (RequirementRowOwner* owner = self->Owner()) owner->SetLockDragging(false);
      });
    });
  }
  // Otherwise the panel stays locked until it is made anew, as it is after every upgrade.
}

void UpgradeRequirementRow::ResetBanner() {
  if (animationHere) animationHere->Rewind();
}
