/*
 * Moves textures by writing a new offset into a material each late frame, and switches renderers
 * between two materials on request. The moving kinds either add up an offset or compute it from
 * the clock, then write it to the shared material, so every renderer with that material moves
 * along. The switching kinds replace the material a renderer points to and leave the materials
 * unchanged.
 */
#include "platform/look/moving_texture.h"

#include <cmath>

#include "engine/core/frame_time.h"

using namespace engine;

namespace {

// The shared material, which every renderer that names it shows.
Material* SharedMaterial(const Ref<ModelRenderer>& renderer) {
  // Null when either the renderer or its material is missing, so one test by the caller covers
  // both.
  return renderer && renderer->material ? renderer->material.get() : nullptr;
}

}  // namespace

void MovingTexture::Describe(Type<MovingTexture>& type) {
  type.Field("uvAnimationRate", &MovingTexture::uvAnimationRate)
      .Field("uvOffset", &MovingTexture::uvOffset)
      .Field("mesh", &MovingTexture::mesh);
}

void MovingTexture::OnLateFrame(float dt) {
  // Advances even without a material, so the movement does not restart when one appears. A rate of
  // 0.5 and a dt of 0.02 add 0.01.
  uvOffset += uvAnimationRate * dt;
  if (Material* material = SharedMaterial(mesh)) material->SetTextureOffset(Property(), uvOffset);
}

void MovingTexture_Sine::Describe(Type<MovingTexture_Sine>& type) {
  type.Field("xRange", &MovingTexture_Sine::xRange)
      .Field("yRange", &MovingTexture_Sine::yRange)
      .Field("xTime", &MovingTexture_Sine::xTime)
      .Field("yTime", &MovingTexture_Sine::yTime)
      .Field("xRange2", &MovingTexture_Sine::xRange2)
      .Field("yRange2", &MovingTexture_Sine::yRange2)
      .Field("xTime2", &MovingTexture_Sine::xTime2)
      .Field("yTime2", &MovingTexture_Sine::yTime2)
      .Field("mesh", &MovingTexture_Sine::mesh);
}

void MovingTexture_Sine::OnLateFrame(float /*dt*/) {
  Material* material = SharedMaterial(mesh);
  if (!material) return;
  // Scaled time, so that a paused game holds it still.
  const auto t = static_cast<float>(frameTime().elapsed);
  // Each axis adds two sine waves, so it stays within the sum of its ranges: 0.1 and 0.05 never
  // reach beyond 0.15 either way. Computing from the clock leaves no error to build up.
  const Vec2 offset(std::sin(t * xTime) * xRange + std::sin(t * xTime2) * xRange2,
                    std::sin(t * yTime) * yRange + std::sin(t * yTime2) * yRange2);
  material->SetTextureOffset("_MainTex", offset);
}

void MovingTexture_X::Describe(Type<MovingTexture_X>& type) {
  type.Field("uvAnimationRate", &MovingTexture_X::uvAnimationRate)
      .Field("x", &MovingTexture_X::x)
      .Field("y", &MovingTexture_X::y)
      .Field("uvOffset", &MovingTexture_X::uvOffset)
      .Field("mesh", &MovingTexture_X::mesh);
}

void MovingTexture_X::OnLateFrame(float dt) {
  x += uvAnimationRate * dt;
  // Rebuilt from x and y each frame, so a value that content gives uvOffset is overwritten.
  uvOffset = Vec2(x, y);
  if (Material* material = SharedMaterial(mesh)) material->SetTextureOffset("_MainTex", uvOffset);
}

void SwitchTransparentMat::Describe(Type<SwitchTransparentMat>& type) {
  type.Field("materialHere", &SwitchTransparentMat::materialHere)
      .Field("objectHere", &SwitchTransparentMat::objectHere)
      .Field("Ori_Material", &SwitchTransparentMat::Ori_Material)
      .Operation("X_ChangeShader", &SwitchTransparentMat::X_ChangeShader)
      .Operation("X_ChangeToOriMaterial", &SwitchTransparentMat::X_ChangeToOriMaterial);
}

void SwitchTransparentMat::OnCreate() {
  // A material set in content wins. Otherwise the renderer's current one is remembered at
  // creation, before X_ChangeShader can replace it.
  if (!Ori_Material && objectHere) Ori_Material = objectHere->material;
}

void SwitchTransparentMat::X_ChangeShader() {
  if (objectHere) objectHere->material = materialHere;
}

void SwitchTransparentMat::X_ChangeToOriMaterial() {
  if (objectHere) objectHere->material = Ori_Material;
}

void SwitchTransparentMat_Array::Describe(Type<SwitchTransparentMat_Array>& type) {
  type.Field("materialHere", &SwitchTransparentMat_Array::materialHere)
      .Field("objectHere", &SwitchTransparentMat_Array::objectHere)
      .Field("Ori_Material", &SwitchTransparentMat_Array::Ori_Material)
      .Operation("X_ChangeShader", &SwitchTransparentMat_Array::X_ChangeShader)
      .Operation("X_ChangeToOriMaterial", &SwitchTransparentMat_Array::X_ChangeToOriMaterial);
}

void SwitchTransparentMat_Array::Switch(const Materials& materials) {
  // Renderers and materials are paired by index up to the end of the shorter list, and renderers
  // beyond it keep their material.
  for (std::size_t i = 0; i < objectHere.size() && i < materials.size(); ++i) {
    if (objectHere[i]) objectHere[i]->material = materials[i];
  }
}
