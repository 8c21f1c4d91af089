// The light and the air of a scene: the sun, the ambient light, the fog and the sky.
#pragma once

#include "engine/core/active_list.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

// It stays as it is until something changes it, also across scenes.
struct SceneLook {
  // The ambient light on what faces up, and on what faces down.
  Color ambientSky = Color::FromBytes(0xcf, 0xdf, 0xff);
  Color ambientGround = Color::FromBytes(0xff, 0xe4, 0xd0);
  float ambientIntensity = 0.68f;

  // Distances are measured along the camera's line of sight.
  bool fog = false;
  Color fogColor = Color::FromBytes(0x8f, 0xe6, 0xee);
  float fogStart = 0;
  float fogEnd = 300;

  Asset<Material> sky;  // its colour is the background of the cameras that draw to the screen
  float shadowDistance = 200;
};

inline SceneLook& sceneLook() { return RunState<SceneLook>(); }

// Makes its fields the scene's look whenever it is enabled.
class Atmosphere : public Component, public SceneLook {
 public:
  static void Describe(Type<Atmosphere>& type);
  void OnEnable() override { sceneLook() = *this; }
};

// The sun, which shines along its object's forward direction. A camera is lit by one: the youngest on a layer
// that it sees, or else the youngest of all.
class Light : public Component {
 public:
  static void Describe(Type<Light>& type);
  void OnEnable() override { Active<Light>().Add(this); }
  void OnDisable() override { Active<Light>().Remove(this); }

  static constexpr Color kSunlight = Color::FromBytes(0xff, 0xf3, 0xd2);
  static constexpr float kSunIntensity = 0.68f;

  Color color = kSunlight;
  float intensity = kSunIntensity;
  bool shadows = true;
};

}  // namespace engine
