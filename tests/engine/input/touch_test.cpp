/*
 * Drives the map camera, the gesture recogniser and item picking with simulated fingers and wheel
 * turns. The fixture builds one scene with a camera tilted down at a pickable item, and logs taps
 * and drag events as words. Story() returns that log and empties it, so an expectation covers what
 * happened since the last call. Camera motion is judged by projecting a ground point back to the
 * screen and comparing it with the finger.
 */
#include "engine/core/screen.h"
#include "engine/input/map_camera.h"
#include "engine/input/picking.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Screen points: the first lies over the item at the scene's origin, the second over bare ground
// beside it.
const Vec2 kMiddle(270, 480);
const Vec2 kWater(100, 200);

class FreezingCamera : public MapCamera {
 public:
  static void Describe(Type<FreezingCamera>& type) { type.Base<MapCamera>(); }
  bool IsFrozen() const override { return frozen; }

  bool frozen = false;
};

// Logs taps by kind. While `insteadOfDrag` is set it runs in place of the base class's drag start,
// so the item is not taken up: that is how a test refuses a drag.
class ChoosyPicking : public PickingController {
 public:
  static void Describe(Type<ChoosyPicking>& type) { type.Base<PickingController>(); }
  void OnTap(Vec2, TapKind kind) override {
    story.emplace_back(kind.isDoubleTap ? "double tap" : kind.isLongTap ? "long tap" : "tap");
  }
  void OnDragStart(Vec2 point, bool isLongPress) override {
    if (insteadOfDrag) return insteadOfDrag();
    PickingController::OnDragStart(point, isLongPress);
  }

  std::vector<std::string> story;
  std::function<void()> insteadOfDrag;
};

class TouchTest : public EngineTest {
 protected:
  TouchTest() {
    RegisterComponents<FreezingCamera, ChoosyPicking>();
    // The roof's collider lies between the camera and the item but has no Pickable, so picking has
    // to look past it. The rig is turned by 45 degrees, which makes the eye's local axes differ
    // from the world's.
    const Ref<Object> scene = Spawn(R"(
  object Rig rotation=0,45,0
    object Eye position=0,78,-78 rotation=45,0,0
      Camera fieldOfView=10
      TouchGestures
      FreezingCamera boundaryMin=-30,-30 boundaryMax=30,30
      ChoosyPicking
  object Item
    Pickable
    object Shape
      BoxCollider
  object Roof position=0,2,0
    BoxCollider size=9,0.1,9)");
    map = scene->GetComponentInChildren<FreezingCamera>();
    picking = map->GetComponent<ChoosyPicking>();
    gestures = map->GetComponent<TouchGestures>();
    item = scene->Find("Item");
    picking->selected.Add([this](Object&) { picking->story.emplace_back("selected"); });
    // A run of moves is logged as one word, so the log does not depend on the number of frames.
    // After Story() has emptied it, the next move is logged again.
    picking->moved.Add([this](Object&) {
      if (picking->story.empty() || picking->story.back() != "moved") picking->story.emplace_back("moved");
    });
    picking->moveEnded.Add([this](Vec3, Object&) { picking->story.emplace_back("ended"); });
    Frames();
  }
  std::vector<std::string> Story() { return std::exchange(picking->story, {}); }
  // Local to the turned rig: x runs sideways on the screen, which keeps the expected numbers
  // simple.
  Vec3 Eye() { return map->transform().localPosition(); }
  void PutEye(const Vec3& local) { map->transform().SetLocalPosition(local); }
  Vec2 OnScreen(const Vec3& point) { return Vec2(map->camera().WorldToScreen(point)); }

  Ref<FreezingCamera> map;
  Ref<ChoosyPicking> picking;
  Ref<TouchGestures> gestures;
  Ref<Object> item;
};

TEST_F(TouchTest, TheGroundStaysUnderAPanningFingerAndCoastsAfterAFling) {
  const Vec3 held = map->GroundAt(kWater);
  Press(kWater);
  MoveTo({400, 800}, 20);
  EXPECT_THAT(OnScreen(held), IsNear(Vec2(400, 800), 0.1f));
  // Holding still lets the finger's measured speed die away before the release.
  Seconds(0.3f);
  Release();
  Seconds(1);
  EXPECT_THAT(OnScreen(held), IsNear(Vec2(400, 800), 0.1f)) << "a finger that had stopped flings nothing";

  PutEye({0, 78, -78});
  Press(kWater);
  MoveTo(kWater + Vec2(200, 0), 10);
  const float lifted = Eye().x;
  Release();
  // The pan covered `lifted` in ten steps, so a tenth of it is what one more frame at the finger's
  // speed adds.
  EXPECT_NEAR(Eye().x - lifted, lifted / 10, 0.03f) << "it goes on at the finger's speed";
  Seconds(2);
  EXPECT_FALSE(map->coasting());
  EXPECT_LT(Eye().x, lifted * 2);

  // The swipe leaves the map coasting; the touch that follows stops it and is used up by that.
  Swipe(kWater + Vec2(200, 0), kWater);
  Tap(kWater);
  EXPECT_FALSE(map->coasting());
  EXPECT_THAT(Story(), IsEmpty()) << "catching the map is no tap";
}

TEST_F(TouchTest, BoundariesGiveWayAndSpringBack) {
  // Dragging to the right moves the eye to the left, so this near boundary is soon passed.
  map->boundaryMin.x = -1;
  Press(kWater);
  MoveTo(kWater + Vec2(400, 0), 20);
  Seconds(0.5f);
  EXPECT_THAT(Eye().x, testing::AllOf(testing::Lt(-1.5f), testing::Gt(-1 - map->overscroll)));
  // Going back to the starting point has to bring the eye back to 0, so the resistance beyond the
  // boundary must not lose any of the finger's travel.
  MoveTo(kWater, 7);
  EXPECT_NEAR(Eye().x, 0, 0.01f) << "the pull is undone exactly";
  MoveTo(kWater + Vec2(400, 0), 5);
  Release();
  Seconds(1);
  EXPECT_NEAR(Eye().x, -1, 0.01f);

  PutEye({5, 78, -78});
  // A fling may carry the eye past -1 as well, though not as far as -3, before it is drawn back.
  Swipe({50, 100}, {350, 100}, 3);
  float furthest = 0;
  for (int i = 0; i < 90; ++i) {
    Frames();
    furthest = std::min(furthest, Eye().x);
  }
  EXPECT_THAT(furthest, testing::AllOf(testing::Lt(-1.2f), testing::Gt(-3.0f)));
  EXPECT_NEAR(Eye().x, -1, 0.01f);
}

TEST_F(TouchTest, PinchAndWheelZoomAboutTheirPointWithinTheLimits) {
  // The point midway between the two fingers, which are put down at x 100 and 200.
  const Vec3 held = map->GroundAt({150, 200});
  Press({100, 200});
  Press({200, 200}, 1);
  // The fingers' distance grows from 100 to 120, so the height falls to 78 / 1.2 = 65, while their
  // midpoint moves from 150 to 160 and takes the held ground along.
  MoveTo({220, 200}, 5, 1);
  EXPECT_NEAR(Eye().y, 78 / 1.2f, 0.01f);
  EXPECT_THAT(OnScreen(held), IsNear(Vec2(160, 200), 0.2f));
  // A distance of 400 would ask for 78 / 4 = 19.5, but zooming in stops at a height of 55.
  MoveTo({500, 200}, 5, 1);
  EXPECT_EQ(Eye().y, 55);
  // The remaining finger goes on as a pan. Its ground point is taken after the lift, because the
  // map must not jump when one finger leaves.
  Release(0);
  const Vec3 underSecond = map->GroundAt({500, 200});
  MoveTo({400, 300}, 5, 1);
  EXPECT_THAT(OnScreen(underSecond), IsNear(Vec2(400, 300), 0.2f));
  Seconds(0.3f);
  Release(1);
  EXPECT_THAT(Story(), IsEmpty());

  const Vec3 pointed = map->GroundAt(kWater);
  // Two notches outwards multiply the height by 1.12 each, from 55 to about 69. The change is
  // eased, so after one frame it has just begun.
  input().Push(WheelEvent{-2, kWater});
  Frames();
  EXPECT_THAT(Eye().y, testing::AllOf(testing::Gt(55), testing::Lt(60)));
  Seconds(1);
  EXPECT_NEAR(Eye().y, 55 * 1.12f * 1.12f, 0.01f);
  input().Push(WheelEvent{-30, kWater});
  Seconds(1);
  EXPECT_EQ(Eye().y, 90);
  EXPECT_THAT(OnScreen(pointed), IsNear(Vec2(kWater), 0.5f));
}

TEST_F(TouchTest, OtherCodeCanAimAndMoveTheCamera) {
  const Vec3 target(6, 0, -4);
  Transform& eye = map->transform();
  // DragVector gives the way over the ground between two screen points; taking it off the eye's
  // position brings the target to the middle. The clamping keeps the boundaries from pulling the
  // eye away again.
  eye.SetPosition(map->ClampToBoundaries(eye.position() - map->DragVector(OnScreen(target), kMiddle)));
  Seconds(0.5f);
  EXPECT_THAT(OnScreen(target), IsNear(kMiddle, 0.1f));

  // A frozen camera ignores finger and wheel and is not pulled back inside its boundaries either.
  map->frozen = true;
  const Vec3 outside(50, 40, -40);
  PutEye(outside);
  Swipe(kWater, kMiddle);
  input().Push(WheelEvent{3, kWater});
  Seconds(1);
  EXPECT_EQ(Eye(), outside);
  const Vec3 clamped = map->ClampToBoundaries(eye.position());
  map->frozen = false;
  Seconds(2);
  // Only x is pulled in, from 50 to 30. A z of -40 at height 40 and a tilt of 45 degrees looks at
  // z 0, which is inside. The height stays too, though a pinch stops at 55.
  EXPECT_THAT(Eye(), IsNear(Vec3(30, 40, -40), 0.01f));
  EXPECT_THAT(eye.position(), IsNear(clamped, 0.01f));
}

TEST_F(TouchTest, TapsAreToldApart) {
  // The second tap is close and soon enough to make a double tap. The third starts afresh, the
  // fourth is too far from it, and the fifth comes too late after the fourth.
  Tap(kWater);
  Tap(kWater + 5.0f);
  Tap(kWater);
  Tap(kMiddle);
  Seconds(0.5f);
  Tap(kMiddle);
  Press(kWater);
  Seconds(0.6f);
  Release();
  EXPECT_THAT(Story(), ElementsAre("tap", "double tap", "tap", "tap", "tap", "long tap"));

  Swipe(kWater, kWater + Vec2(15, 0));
  Seconds(1);
  // Losing the focus ends this press without a tap.
  Press(kWater);
  run->SetFocused(false);
  Frames(2);
  EXPECT_THAT(Story(), IsEmpty());
  screen().Resize(1080, 1920);
  Swipe(kWater, kWater + Vec2(15, 0));
  EXPECT_THAT(Story(), ElementsAre("tap")) << "the same wobble is small on a larger screen";
}

TEST_F(TouchTest, WhatBeginsOverTheInterfaceNeverReachesTheBoard) {
  Spawn(R"(
  Canvas
  object Panel size=200,200
    TouchArea
    object Shy size=20,20
      PressEvents onDown=Panel:SetActive,false)");
  Frames();
  const Vec3 eye = Eye();
  // On the panel but clear of Shy, which reaches only 10 from the middle.
  const Vec2 onPanel = kMiddle + 20.0f;
  Tap(onPanel);
  Swipe(onPanel, kWater);
  input().Push(WheelEvent{3, onPanel});
  Seconds(0.5f);
  EXPECT_EQ(Eye(), eye);

  const Vec3 held = map->GroundAt(kWater);
  Press(kWater);
  MoveTo(onPanel, 5);
  EXPECT_THAT(OnScreen(held), IsNear(onPanel, 0.1f)) << "a pan may cross it";
  Seconds(0.3f);
  Release();

  // This press lands on Shy, whose onDown switches the whole panel off. The touch still belongs to
  // the interface until it is lifted, so the item beneath gets nothing; the next tap finds no
  // panel and gets through.
  Tap(kMiddle);
  EXPECT_THAT(Story(), IsEmpty()) << "though the press made it vanish";
  Tap(kMiddle);
  EXPECT_THAT(Story(), ElementsAre("tap"));
}

TEST_F(TouchTest, ADraggedItemFollowsTheFingerAndTheCameraStays) {
  const Vec3 eye = Eye();
  // The item stands at the origin, so this ground point is also the finger's offset from it.
  // Position plus grip has to stay under the finger throughout the drag.
  const Vec3 grip = map->GroundAt(kMiddle + 10.0f);
  Press(kMiddle + 10.0f);
  MoveTo({400, 700}, 5);
  // A second finger during a drag neither pans nor zooms.
  Press(kWater, 1);
  MoveTo({50, 50}, 3, 1);
  EXPECT_EQ(Eye(), eye);
  EXPECT_THAT(OnScreen(item->transform().position() + grip), IsNear(Vec2(400, 700), 0.1f));
  EXPECT_THAT(Story(), ElementsAre("selected", "moved"));
  Frames(5);
  EXPECT_THAT(Story(), IsEmpty());

  // The finger rests while the camera is moved by code, so the item has to move along to stay
  // under it.
  PutEye(eye + Vec3(2, 0, 1));
  Frames();
  EXPECT_THAT(OnScreen(item->transform().position() + grip), IsNear(Vec2(400, 700), 0.1f));
  // The end comes at a new place with no move before it, and the item still has to go there before
  // the drag ends.
  input().Push(TouchEvent{0, TouchPhase::Ended, {300, 600}});
  Frames(2);
  EXPECT_THAT(OnScreen(item->transform().position() + grip), IsNear(Vec2(300, 600), 0.1f));
  EXPECT_THAT(Story(), ElementsAre("moved", "ended"));
  EXPECT_FALSE(map->coasting());
}

TEST_F(TouchTest, ALongPressTakesAnItemUpUnlessTheGameRefuses) {
  const auto longPress = [&] {
    Press(kMiddle);
    Seconds(0.6f);
    Release();
    return Story();
  };
  EXPECT_THAT(longPress(), ElementsAre("selected", "moved", "ended"));
  // Nothing is taken up, so the press falls back to being a long tap.
  picking->insteadOfDrag = [] {};
  EXPECT_THAT(longPress(), ElementsAre("long tap"));
  // Here the refusal also removes what was pressed, and then no tap is reported at all.
  picking->insteadOfDrag = [&] { item->SetActive(false); };
  EXPECT_THAT(longPress(), IsEmpty());

  item->SetActive(true);
  Swipe(kMiddle, kMiddle + Vec2(100, 0));
  EXPECT_LT(Eye().x, -1) << "a refused drag pans";
}

TEST_F(TouchTest, EveryInterruptedDragEndsOnceAndLeavesNothingStuck) {
  // Destruction has to stay last, since each round begins by placing the item again. Its function
  // ignores the flag, as the item cannot be brought back.
  const std::pair<const char*, std::function<void(bool)>> cases[] = {
      {"picking", [&](bool on) { picking->SetEnabled(on); }},
      {"gestures", [&](bool on) { gestures->SetEnabled(on); }},
      {"camera object", [&](bool on) { map->object().SetActive(on); }},
      {"item", [&](bool on) { item->SetActive(on); }},
      {"focus", [&](bool on) { run->SetFocused(on); }},
      {"destruction", [&](bool) { Destroy(item); }},
  };
  const Vec3 eye = Eye();
  for (const auto& [name, turn] : cases) {
    SCOPED_TRACE(name);
    item->transform().SetPosition(Vec3(0));
    Press(kMiddle);
    MoveTo(kMiddle + 50.0f, 3);
    turn(false);
    Frames();
    EXPECT_THAT(Story(), ElementsAre("selected", "moved", "ended"));
    turn(true);
    // The rest of the same touch arrives after the part is back on. It must not select, tap or
    // pan, because the drag it belonged to is over.
    input().Push(TouchEvent{0, TouchPhase::Held, kWater});
    input().Push(TouchEvent{0, TouchPhase::Ended, kWater});
    Seconds(0.5f);
    EXPECT_THAT(Story(), IsEmpty());
    EXPECT_EQ(Eye(), eye);
  }
}

TEST_F(TouchTest, EachPartCanBeSwitchedOffInTheMiddleOfAPan) {
  for (Component* part : std::initializer_list<Component*>{map.get(), gestures.get()}) {
    Press(kWater);
    MoveTo(kWater + 50.0f, 3);
    // The finger stays down across the switch, and neither its further travel nor its release may
    // move the eye, even once the part is on again.
    part->SetEnabled(false);
    const Vec3 eye = Eye();
    MoveTo(kWater + 150.0f, 3);
    Release();
    part->SetEnabled(true);
    Seconds(0.5f);
    EXPECT_EQ(Eye(), eye);
  }
  picking->SetEnabled(false);
  Tap(kWater);
  const Vec3 eye = Eye();
  // With picking off, a swipe that begins on the item pans the map like any other.
  Swipe(OnScreen(Vec3(0)), kWater);
  EXPECT_NE(Eye(), eye);
  EXPECT_THAT(Story(), IsEmpty());
}

}  // namespace
}  // namespace engine
