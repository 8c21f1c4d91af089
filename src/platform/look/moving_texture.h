// Surfaces that move by scrolling a texture over their mesh, and objects that switch to a see-through
// material. A scroller moves the shared material, so everything that uses it scrolls alike.
#pragma once

#include "engine/render/model_renderer.h"

// Scrolls "_MainTex", or another texture property, at a steady rate.
class MovingTexture : public engine::Component {
 public:
  static void Describe(engine::Type<MovingTexture>& type);
  void OnStart() override { mesh = GetComponent<engine::ModelRenderer>(); }
  // After the regular work of the frame, once everything has moved.
  void OnLateFrame(float dt) override;

  engine::Vec2 uvAnimationRate{1, 0};  // offset units per second
  engine::Vec2 uvOffset{0, 0};
  engine::Ref<engine::ModelRenderer> mesh;

 protected:
  virtual std::string_view Property() const { return "_MainTex"; }
};

class MovingTexture_CustomName : public MovingTexture {
 public:
  static void Describe(engine::Type<MovingTexture_CustomName>& type) {
    type.Base<MovingTexture>().Field("shaderTextureName", &MovingTexture_CustomName::shaderTextureName);
  }

  std::string shaderTextureName = "_BumpMap";

 protected:
  std::string_view Property() const override { return shaderTextureName; }
};

class MovingTexture_NormalMap : public MovingTexture {
 public:
  static void Describe(engine::Type<MovingTexture_NormalMap>& type) { type.Base<MovingTexture>(); }

 protected:
  std::string_view Property() const override { return "_BumpMap"; }
};

// Sways "_MainTex" by two sines on each axis.
class MovingTexture_Sine : public engine::Component {
 public:
  static void Describe(engine::Type<MovingTexture_Sine>& type);
  void OnStart() override { mesh = GetComponent<engine::ModelRenderer>(); }
  void OnLateFrame(float dt) override;

  float xRange = 0, yRange = 0, xTime = 0, yTime = 0;
  float xRange2 = 0, yRange2 = 0, xTime2 = 0, yTime2 = 0;
  engine::Ref<engine::ModelRenderer> mesh;
};

// Scrolls "_MainTex" along x only.
class MovingTexture_X : public engine::Component {
 public:
  static void Describe(engine::Type<MovingTexture_X>& type);
  void OnStart() override { mesh = GetComponent<engine::ModelRenderer>(); }
  void OnLateFrame(float dt) override;

  float uvAnimationRate = 1;
  float x = 0;
  float y = 0;
  engine::Vec2 uvOffset{0, 0};
  engine::Ref<engine::ModelRenderer> mesh;
};

// Switches a renderer between its own material and a see-through one.
class SwitchTransparentMat : public engine::Component {
 public:
  static void Describe(engine::Type<SwitchTransparentMat>& type);
  void OnCreate() override;

  void X_ChangeShader();
  void X_ChangeToOriMaterial();

  engine::Asset<engine::Material> materialHere;
  engine::Ref<engine::ModelRenderer> objectHere;
  engine::Asset<engine::Material> Ori_Material;  // taken from the renderer when the scene sets none
};

// The same for renderers side by side with their materials.
class SwitchTransparentMat_Array : public engine::Component {
 public:
  using Materials = std::vector<engine::Asset<engine::Material>>;

  static void Describe(engine::Type<SwitchTransparentMat_Array>& type);

  void X_ChangeShader() { Switch(materialHere); }
  void X_ChangeToOriMaterial() { Switch(Ori_Material); }

  Materials materialHere;
  std::vector<engine::Ref<engine::ModelRenderer>> objectHere;
  Materials Ori_Material;

 private:
  // A renderer without a material of its index keeps its own.
  void Switch(const Materials& materials);
};
