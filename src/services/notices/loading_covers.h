// Covers that keep touches from the game while something loads.
#pragma once

#include "engine/ui/button.h"

// The scene's cover, which the scene changer shows.
class QN_BlockLoading : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<QN_BlockLoading>& type);
  void OnCreate() override;

  // Closes after `time` seconds at the latest. The action is never run.
  void OpenLoadingAutoClose(float time, const Action& failedAction = {});
  // After `timeCanClose` seconds a tap closes it and `failedAction` runs, even if it was closed meanwhile.
  void OpenLoading(float timeCanClose, Action failedAction = {});
  void CloseLoading() { SetShown(false); }
  void canClose() { bg_Bth->SetInteractable(true); }

  static inline engine::Ref<QN_BlockLoading> instance;

  engine::Ref<engine::Object> whole;
  engine::Ref<engine::Object> bg;
  engine::Ref<engine::Button> bg_Bth;
  engine::Ref<engine::Object> circle;

 private:
  void SetShown(bool shown);

  Action failedAction_;
};

// A black cover that is made on first use.
class RV_LoadingOverlay : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<RV_LoadingOverlay>& type);
  static engine::Ref<RV_LoadingOverlay> instance();

  // Unless it is closed within `timeCanClick` seconds, it runs `failedAction` and closes itself.
  void OpenLoading(float timeCanClick, Action failedAction = {});
  // Without the loading sign. If nobody closes it, it gives up after most of a minute.
  void OpenBlack();
  void CloseLoading();

  engine::Ref<engine::Button> cover;
  engine::Ref<engine::Object> loadingSign;

 private:
  void Open(bool withSign, float seconds);

  static inline engine::Ref<RV_LoadingOverlay> instance_;
};
