// The ship at its mooring, on the home islands and in battle: the cut-scenes of its departure and arrival,
// its small jumps, and the reward texts that pop over it as loot comes aboard.
#pragma once

#include <functional>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/flat/sprite.h"
#include "engine/render/camera.h"
#include "engine/render/camera_effects.h"
#include "engine/scene/component.h"

class SuperBase;

class KY_ShipPoint : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<KY_ShipPoint>& type);
  void OnStart() override;

  // Sails from the home islands; `action` runs 1.7 s later, over a frozen, blurred picture. The ship leaves
  // once: a further call is ignored.
  void ShipLeave_MainGame(Action action);
  // Sails in: `action` once it has arrived (1.5 s), `action2` once the view is back with the main camera
  // (1.85 s).
  void ShipEnter_Battle(Action action, Action action2);
  void ShipJump();
  void ShipJumpSmall();
  void ShowShip();
  void ShipEnter_MainGame();
  void ShipLeave_Battle();
  void ShowShipRewardText(int itemId, int amount, engine::Asset<engine::Sprite> icon);
  // The cut-scene camera's field of view over the whole-number quotient of the screen's height by its width.
  static float ShipOnlyFieldOfView(float cutSceneFieldOfView, int screenWidth, int screenHeight);

  bool noShip = false;  // the battle scene brings its own ship
  engine::Ref<engine::Object> parentHere;
  engine::Ref<engine::Camera> cameraHere;
  engine::Ref<engine::Object> shipMove;
  engine::Ref<engine::Object> shipStartPoint;
  engine::Ref<engine::Object> shipLeavePoint;
  engine::Ref<engine::Animator> animatorHere;
  engine::Ref<engine::BlurSource> blurCamera;
  engine::Ref<engine::Camera> shipOnlyCamera;
  engine::Ref<engine::ClipPlayer> blurCanvasAnimation;
  engine::Ref<engine::Object> shipOnlyCanvas;
  engine::Ref<engine::Object> shipOnlyImage;
  engine::Ref<SuperBase> shipPopupText;
  // Where the ship's bow points within `parentHere`, in degrees about the vertical: a ship item stands a
  // quarter turned on its carrier.
  float bowYaw = 90;

  // The layer that the ship-only camera draws: the ship is moved onto it for the cut-scenes.
  static constexpr int kShipOnlyLayer = 13;

 private:
  // The camera of the board's touch camera, or none.
  engine::Camera* MainView() const;
  // Turns the pivot so that the bow points at `point`, level.
  void Face(const engine::Vec3& point);
  // The ship-only camera sees the middle 1/quotient of the cut-scene's view, so its picture is shown at that
  // share of the screen, over the same spot of the blurred one.
  void PrepareShipOnlyView();
  void ShowBlurOverlay(bool shown);
  void Trigger(std::string_view name);

  bool leaving_ = false;
};
