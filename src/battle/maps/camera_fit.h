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

  float topBar = 0.12f;     // of the screen's height that the overlay's bars cover
  float bottomBar = 0.15f;  // the deploy cards
  float side = 0.02f;       // of the screen's width kept clear at either side
  float hazeStart = 14;     // how far beyond the island's middle the haze begins
  float hazeDepth = 50;
  engine::Ref<engine::Object> sun;  // turned with the view, so that the light falls as the maps were lit

 private:
  // Centres the rig on the points and finds the lowest height that shows them all; returns that height.
  float Frame(const std::vector<engine::Vec3>& points);
  // Of the four quarter turns of the rig, the one that shows the island nearest with its landing points
  // below its middle, as the ship comes in at the foot of the screen.
  void ChooseTurn(const std::vector<engine::Vec3>& points, const std::vector<engine::Vec3>& landing);

  bool started_ = false;
  bool turned_ = false;  // a turn is chosen once: a later change of the screen's shape only frames anew
};
