// The battle's screen canvas: the countdown to the time limit, double speed and the exit.
#pragma once

#include "engine/animation/clip_player.h"
#include "engine/ui/label.h"

class KY_CameraCanvas : public engine::Component {
 public:
  static void Describe(engine::Type<KY_CameraCanvas>& type);
  void OnCreate() override { instance = this; }
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;

  void TimerX2();
  void ExitBattle();
  void FadeIn();
  void FadeOut();

  static inline engine::Ref<KY_CameraCanvas> instance;
  engine::Ref<engine::Label> TimerText;
  engine::Ref<engine::Label> SpeedUpText;
  engine::Ref<engine::Object> BattleUI;
  engine::Ref<engine::Object> exitBtn;
  engine::Ref<engine::ClipPlayer> animationHere;
};

// Marks the overlay canvas of a battle scene.
class KY_BattleOverlayCanvas : public engine::Component {
 public:
  static void Describe(engine::Type<KY_BattleOverlayCanvas>&) {}
  void OnCreate() override { instance = this; }
  void OnDestroy() override;
  static inline engine::Ref<KY_BattleOverlayCanvas> instance;
};
