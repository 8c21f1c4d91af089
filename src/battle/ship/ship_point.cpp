/*
 * Plays the ship's cut-scenes as fixed timetables: a call sets the stage at once, starts the
 * tweens and leaves the rest to delayed steps counted from that same moment. Both long cut-scenes
 * swap the touch camera's view for the cut-scene camera, turn and move the ship, and fit a second
 * camera that draws the ship alone over the blurred picture. The departure ends by freezing the
 * blur and running the caller's action; the arrival fades the blur out and later gives the view
 * back. The small ship moves are plain animator triggers, and reward texts are clones of a hidden
 * template.
 */
#include "battle/ship/ship_point.h"

#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/items/drag_block.h"
#include "engine/animation/tween.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "services/texts/game_language_manager.h"
#include "services/widgets/super_base.h"

using namespace engine;

namespace {

// The departure, from the call.
constexpr float kLeaveSailTime = 2;
constexpr float kCameraGlideTime = 0.65f;
// The copying runs from 1.45 s to 1.55 s, a tenth of a second at 60 a second, so about six copies
// at most. The overlay comes on halfway through, when there is already something to show; keep the
// three times in this order.
constexpr float kBlurStartsAt = 1.45f;
constexpr float kBlurShownAt = 1.5f;
constexpr float kBlurFrozenAt = 1.55f;
// The sail lasts 2 s and eases in, so by now the ship has covered 0.85 squared, about 72% of its
// way: the action does not wait for the end of the tween.
constexpr float kLeaveActionAt = 1.7f;
constexpr float kBlurCopiesPerSecond = 60;

// The arrival, from the call.
constexpr float kEnterSailTime = 2;
constexpr float kOldPictureGoneAt = 0.2f;
// The sail lasts 2 s and eases out, so at 1.5 s just 0.25 squared, about 6% of the way, is left;
// the ship counts as arrived while it still glides.
constexpr float kArrivedAt = 1.5f;
constexpr float kCameraReturnsAt = 1.2f;

// A reward text fades after this long, and is gone once faded.
constexpr float kRewardFadesAt = 1.5f;
constexpr float kRewardFadeTime = 0.5f;

// Integer division: 1080 by 2400 gives 2, 1536 by 2048 gives 1. The result is at least 1, also for
// a width of 0, so the callers can divide by it.
int ScreenQuotient(int width, int height) {
  // A screen wider than it is tall counts as a square one.
  return width > 0 ? std::max(height / width, 1) : 1;
}

}  // namespace

// Any reference named here may be empty: the methods test each one before use and leave out the
// step that needs it.
void KY_ShipPoint::Describe(Type<KY_ShipPoint>& type) {
  type.Field("noShip", &KY_ShipPoint::noShip)
      .Field("parentHere", &KY_ShipPoint::parentHere)
      .Field("cameraHere", &KY_ShipPoint::cameraHere)
      .Field("shipMove", &KY_ShipPoint::shipMove)
      .Field("shipStartPoint", &KY_ShipPoint::shipStartPoint)
      .Field("shipLeavePoint", &KY_ShipPoint::shipLeavePoint)
      .Field("animatorHere", &KY_ShipPoint::animatorHere)
      .Field("blurCamera", &KY_ShipPoint::blurCamera)
      .Field("shipOnlyCamera", &KY_ShipPoint::shipOnlyCamera)
      .Field("blurCanvasAnimation", &KY_ShipPoint::blurCanvasAnimation)
      .Field("shipOnlyCanvas", &KY_ShipPoint::shipOnlyCanvas)
      .Field("shipOnlyImage", &KY_ShipPoint::shipOnlyImage)
      .Field("shipPopupText", &KY_ShipPoint::shipPopupText)
      .Field("bowYaw", &KY_ShipPoint::bowYaw)
      .Operation("ShipJump", &KY_ShipPoint::ShipJump)
      .Operation("ShipJumpSmall", &KY_ShipPoint::ShipJumpSmall)
      .Operation("ShowShip", &KY_ShipPoint::ShowShip);
}

// The text placed in the scene is the template that ShowShipRewardText clones, so it stays hidden
// itself.
void KY_ShipPoint::OnStart() {
  if (shipPopupText) shipPopupText->object().SetActive(false);
}

// A cut-scene view of 60 degrees on a 1080 by 2400 screen gives 60 / 2 = 30.
float KY_ShipPoint::ShipOnlyFieldOfView(float cutSceneFieldOfView, int screenWidth, int screenHeight) {
  return cutSceneFieldOfView / static_cast<float>(ScreenQuotient(screenWidth, screenHeight));
}

// Callers look the camera up again in their delayed steps instead of keeping the pointer, since
// the camera may be gone by then.
Camera* KY_ShipPoint::MainView() const {
  return TouchCamera::instance ? TouchCamera::instance->GetComponent<Camera>().get() : nullptr;
}

// The extra turn by -bowYaw cancels the bow's own angle within the pivot. For a point at yaw 30
// and a bowYaw of 90 the pivot turns to -60, and the bow, 90 further on, looks along 30.
void KY_ShipPoint::Face(const Vec3& point) {
  if (!parentHere) return;
  Transform& pivot = parentHere->transform();
  Vec3 way = point - pivot.position();
  way.y = 0;
  // A point at the pivot, or straight above or below it, gives no level direction to normalize, so
  // the ship keeps its heading.
  if (glm::length(way) < 1e-4f) return;
  pivot.SetRotation(LookRotation(glm::normalize(way)) * Euler({0, -bowYaw, 0}));
}

// Derives its lens from cameraHere, so callers copy the main camera's field of view there first.
// With a quotient of 2 the lens angle is halved and the image drawn at scale 0.5.
void KY_ShipPoint::PrepareShipOnlyView() {
  if (!cameraHere || !shipOnlyCamera) return;
  const int quotient = ScreenQuotient(screen().width(), screen().height());
  shipOnlyCamera->fieldOfView =
      ShipOnlyFieldOfView(cameraHere->fieldOfView, screen().width(), screen().height());
  if (shipOnlyImage) shipOnlyImage->transform().SetLocalScale(Vec3(Vec2(1.0f / quotient), 1));
  if (parentHere) parentHere->SetLayerWithChildren(kShipOnlyLayer);
}

void KY_ShipPoint::ShowBlurOverlay(bool shown) {
  if (blurCamera) blurCamera->object().SetActive(shown);
  if (blurCanvasAnimation) blurCanvasAnimation->object().SetActive(shown);
  if (shipOnlyCanvas) shipOnlyCanvas->SetActive(shown);
}

void KY_ShipPoint::Trigger(std::string_view name) {
  if (animatorHere) animatorHere->SetTrigger(name);
}

void KY_ShipPoint::ShipLeave_MainGame(Action action) {
  if (std::exchange(leaving_, true)) return;
  if (IslandBlock_Mother::instance) {
    const Ref<IslandBlock> berth = IslandBlock_Mother::instance->shipIsland;
    if (berth && berth->dragItem && berth->dragItem->LvValue)
      berth->dragItem->LvValue->object().SetActive(false);
  }
  if (shipLeavePoint) Face(shipLeavePoint->transform().position());

  // The cut-scene camera takes the main camera's pose before the two are swapped, so the glide
  // below starts from the view the player already has.
  Camera* main = MainView();
  if (cameraHere) {
    if (main) {
      cameraHere->transform().SetPosition(main->transform().position());
      cameraHere->transform().SetEulerAngles(main->transform().eulerAngles());
      // The same lens, so that handing over the picture does not jump.
      cameraHere->fieldOfView = main->fieldOfView;
    }
    cameraHere->object().SetActive(true);
  }
  if (main) main->object().SetActive(false);

  Trigger("Go");
  if (shipMove && shipLeavePoint) {
    tween::Move(shipMove, shipLeavePoint->transform().position(), kLeaveSailTime).SetEase(Ease::InQuad);
  }
  // Local zero is the origin of the camera's parent, so the placing of that parent in the scene
  // decides where the view comes to rest.
  if (cameraHere) {
    tween::MoveLocal(cameraHere, Vec3(0), kCameraGlideTime).SetEase(Ease::OutQuad);
    tween::RotateLocal(cameraHere, Vec3(0), kCameraGlideTime).SetEase(Ease::OutSine);
  }

  PrepareShipOnlyView();
  // Enabled from the start but held at rate 0 until the first delayed step raises it.
  if (blurCamera) {
    blurCamera->SetEnabled(true);
    blurCamera->maxUpdateRate = 0;
  }
  DelayedCall(this, kBlurStartsAt, [this] {
    if (blurCamera) blurCamera->maxUpdateRate = kBlurCopiesPerSecond;
  });
  DelayedCall(this, kBlurShownAt, [this] {
    ShowBlurOverlay(true);
    if (blurCanvasAnimation) blurCanvasAnimation->Restart("BlurFadeIn");
  });
  // What was copied in the last tenth of a second stays on screen.
  DelayedCall(this, kBlurFrozenAt, [this] {
    if (!blurCamera) return;
    blurCamera->maxUpdateRate = 0;
    blurCamera->SetEnabled(false);
  });
  // The scene change that follows replaces the scene, main camera and all.
  DelayedCall(this, kLeaveActionAt, [action = std::move(action)] {
    if (action) action();
  });
}

// Normally `action` comes before `action2`. Without a cut-scene camera or a main camera there is
// no glide back, and `action2` then runs at 1.2 s, ahead of `action`.
void KY_ShipPoint::ShipEnter_Battle(Action action, Action action2) {
  Camera* main = MainView();
  if (cameraHere && main) cameraHere->fieldOfView = main->fieldOfView;
  PrepareShipOnlyView();

  // The picture left over from the departure fades away.
  ShowBlurOverlay(true);
  if (blurCanvasAnimation) blurCanvasAnimation->Restart("BlurFadeOut");
  DelayedCall(this, kOldPictureGoneAt, [this] { ShowBlurOverlay(false); });

  // Moved to the start before Face, which measures the heading from where the pivot stands now; a
  // pivot carried by shipMove would otherwise be turned by its old place.
  if (shipMove && shipStartPoint) shipMove->transform().SetPosition(shipStartPoint->transform().position());
  Face(transform().position());
  if (cameraHere) cameraHere->object().SetActive(true);
  if (main) main->object().SetActive(false);

  Trigger("Go");
  if (shipMove) tween::Move(shipMove, transform().position(), kEnterSailTime).SetEase(Ease::OutQuad);

  DelayedCall(this, kArrivedAt, [this, action = std::move(action)] {
    if (action) action();
    Trigger("Idle");
  });
  DelayedCall(this, kCameraReturnsAt, [this, action2 = std::move(action2)] {
    const auto handBack = [this, action2] {
      if (cameraHere) cameraHere->object().SetActive(false);
      if (Camera* mainNow = MainView()) mainNow->object().SetActive(true);
      if (action2) action2();
    };
    Camera* mainNow = MainView();
    if (!cameraHere || !mainNow) return handBack();
    Transform& view = cameraHere->transform();
    tween::Move(cameraHere, mainNow->transform().position(), kCameraGlideTime).SetEase(Ease::OutQuad);
    // Angle by angle; each goes the shorter way round, so that the view never spins.
    const Vec3 from = view.eulerAngles();
    const Vec3 goal = mainNow->transform().eulerAngles();
    // From 350 to 10 degrees DeltaAngle gives +20, so the tween runs from 350 to 370 instead of
    // back through 340 degrees.
    Vec3 to = from;
    for (int i = 0; i < 3; ++i) to[i] += DeltaAngle(from[i], goal[i]);
    tween::Value(this, from, to, kCameraGlideTime,
                 [this](Vec3 angles) {
                   if (cameraHere) cameraHere->transform().SetEulerAngles(angles);
                 })
        .SetEase(Ease::InOutSine)
        .OnComplete(handBack);
  });
}

void KY_ShipPoint::ShipJump() { Trigger("Jump"); }

void KY_ShipPoint::ShipJumpSmall() { Trigger("JumpSmall"); }

void KY_ShipPoint::ShowShip() { Trigger("Show"); }

void KY_ShipPoint::ShipEnter_MainGame() {
  Trigger("Go");
  Trigger("Idle");
}

// Just the animation: neither the ship's position nor the cameras change here.
void KY_ShipPoint::ShipLeave_Battle() { Trigger("Go"); }

void KY_ShipPoint::ShowShipRewardText(int itemId, int amount, Asset<Sprite> icon) {
  if (!shipPopupText) return;
  const Ref<Object> clone = Instantiate(shipPopupText->object(), shipPopupText->object().parent());
  clone->transform().SetLocalPosition(Vec3(0));
  clone->transform().SetLocalScale(Vec3(1));
  // Turned to whoever watches, however the ship point stands.
  if (const Ref<Camera> viewer = Camera::Main())
    clone->transform().SetRotation(viewer->transform().rotation());
  const SuperBase& parts = *clone->GetComponent<SuperBase>();
  if (!parts.myText.empty()) {
    const std::string name = TrimSpace(GameLanguageManager::GetItemTypeText(static_cast<ItemType>(itemId)));
    parts.myText.at(0)->SetText(Format("{} +{}", name, amount));
  }
  // An empty icon hides the picture instead of leaving the template's own in its place.
  if (!parts.myImage.empty()) {
    parts.myImage.at(0)->sprite = icon;
    parts.myImage.at(0)->object().SetActive(static_cast<bool>(icon));
  }
  clone->SetActive(true);
  if (!parts.myCanvasGroup.empty()) {
    tween::Member(*parts.myCanvasGroup.at(0), &CanvasGroup::alpha, 0, kRewardFadeTime)
        .SetDelay(kRewardFadesAt);
  }
  // Once faded it shows nothing, so it need not wait for the end of the scene.
  DestroyAfter(clone, kRewardFadesAt + kRewardFadeTime);
}
