// One requirement row of an upgrade panel: the icon, "current/max", a bar that runs to each new value, and
// the moment at which the row counts as met. The building panel's rows and a hero's soul row share it.
#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "services/widgets/font_pro.h"

// What a row needs of the panel that holds it.
class RequirementRowOwner {
 public:
  virtual ~RequirementRowOwner() = default;
  // While the full view is open, rows skip the compact-state animation.
  virtual bool ShowsFullDetails() const = 0;
  virtual engine::Animator* PanelAnimator() = 0;
  virtual void SetLockDragging(bool locked) = 0;
  virtual void OnEndDrag() = 0;
};

class UpgradeRequirementRow : public engine::Component {
 public:
  static void Describe(engine::Type<UpgradeRequirementRow>& type);

  void Init(int current, int max, int itemKey, int level);
  // Runs the label and the bar to the new value: min(0.625, 0.2 + 0.03 × change) seconds.
  void Refresh(int newValue);
  // Rewinds the row's banner clip.
  void ResetBanner();

  static float RefreshSeconds(int from, int to);

  int itemKey = -1;
  int itemReqLevel = 0;
  int current = 0;
  int max = 0;
  int old = 0;
  bool resourcesOK = false;  // never cleared on the same row
  bool isSmallGroup = false;
  bool isInited = false;  // the first change plays the panel's compact-state animation

  engine::Ref<engine::ClipPlayer> animationHere;   // "…_ResGroup_OK", "…_ResGroup_OKFast"
  engine::Ref<engine::ClipPlayer> animationHere2;  // "…_ResGroup_Value", "…_ResGroup_Value_Stop"
  engine::Ref<engine::Image> background;
  engine::Ref<FontPro> value;
  engine::Ref<engine::Bar> bar;
  engine::Ref<engine::Object> greenFillButton;
  engine::Ref<engine::Object> purpleFillButton;

 protected:
  // The panel that holds the row; none in a row on its own.
  virtual RequirementRowOwner* Owner() { return nullptr; }

 private:
  void Show(float shown);
  void Settle(bool met);
  engine::Tween tween_;
  engine::Tween wait_;
};
