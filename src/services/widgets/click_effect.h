// Makes a button shrink and sound when it is pressed, and bounce when it is clicked.
#pragma once

#include "engine/animation/tween.h"
#include "engine/ui/button.h"

// A button in a list needs no setting: the toolkit gives a drag to the list and takes the press back.
class UIClickEffect : public engine::Component, public engine::PressHandler {
 public:
  static void Describe(engine::Type<UIClickEffect>& type);
  void Validate() const override;
  void OnCreate() override;
  void OnFrame(float dt) override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

  void SelectEffect();
  void PressEffect();
  void OnExitSuddenly();

  std::string clickSound;                         // below "Sound/"
  engine::Ref<engine::Object> alternativeTarget;  // is scaled in place of its own object
  float DefaultScale = 1;
  float DefaultScaleY = 1;
  float scaleEffect = 1.05f;
  float selectEffect = 0.9f;
  bool callByCode = false;                   // the owner calls the effects itself
  engine::Ref<engine::Button> targetButton;  // that of its own object unless set

 private:
  engine::Object& target() const { return alternativeTarget ? *alternativeTarget : object(); }
  engine::Vec3 restingScale() const { return {DefaultScale, DefaultScaleY, DefaultScale}; }
  void ScaleTo(float factor, float seconds);

  engine::Tween tween_;
  float scale_ = 1;  // the factor of the latest effect
};
