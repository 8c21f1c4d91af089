// Brings a battle map's island, with its landing points and the ship, into view between the overlay's bars on
// any screen shape, before the battle begins; the player pans and zooms from there.
#pragma once

#include "engine/scene/component.h"

class BattleMapGrid;

// On the main camera, whose parent is the rig. The camera keeps its pitch and the rig its yaw: only the rig's
// position and the camera's height and distance change, and the haze begins beyond the island.
class BattleCameraFit : public engine::Component {
 public:
  static void Describe(engine::Type<BattleCameraFit>& type);
  void OnCreate() override;
  void OnStart() override;

  void Fit();

  float topBar = 0.16f;    // of the screen's height that the overlay's bars cover
  float bottomBar = 0.2f;  // the deploy cards
  float side = 0.03f;      // of the screen's width kept clear at either side
  float hazeStart = 14;    // how far beyond the island's middle the haze begins
  float hazeDepth = 50;

 private:
  bool started_ = false;
};
