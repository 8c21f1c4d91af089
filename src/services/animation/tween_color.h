// Fades materials and images from one colour each to another, and can then hide its object.
#pragma once

#include "engine/render/material.h"
#include "engine/ui/image.h"

class TweenColor : public engine::Component {
 public:
  static void Describe(engine::Type<TweenColor>& type);
  void Validate() const override;
  void OnEnable() override;
  void OnFrame(float dt) override;

  std::vector<engine::Asset<engine::Material>> material;
  std::vector<engine::Color> oldColor;
  std::vector<engine::Color> newColor;
  std::vector<engine::Ref<engine::Image>> image;
  std::vector<engine::Color> oldImageColor;
  std::vector<engine::Color> newImageColor;
  float time = 0.5f;  // seconds
  bool onEnableReset = true;
  bool autoDisable = true;

 private:
  float progress_ = 0;
};
