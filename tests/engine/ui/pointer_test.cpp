/*
 * Drives touches through the interface and checks who hears them, in which order, and what lies
 * under a point. Spy components write each event into one shared string, which the fixture clears
 * at the start and Heard empties at every reading, so an expectation sees just the events since
 * the last one. Other tests ask for hits, receivers and visible controls directly, without a
 * touch.
 */
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/inspection.h"
#include "engine/ui/ui_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Shared by the spies, which are created from scene text by their type's name, so the tests hold
// no pointer to them.
std::string heard;

// Writes the object's name on the way down alone, as later events belong to the same press. A
// cancelled press ends in "lost" instead of "up".
class PressSpy : public Component, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent&) override { heard += object().name + ":down "; }
  void OnPointerUp(const PointerEvent& event) override { heard += event.canceled ? "lost " : "up "; }
  void OnPointerClick(const PointerEvent&) override { heard += "click "; }
};

// Does for drags what PressSpy does for presses: a drag that is cut short ends in "dropped"
// instead of "end".
class DragSpy : public Component, public DragHandler {
 public:
  void OnBeginDrag(const PointerEvent&) override { heard += object().name + ":begin "; }
  void OnDrag(const PointerEvent&) override { heard += "drag "; }
  void OnEndDrag(const PointerEvent& event) override { heard += event.canceled ? "dropped " : "end "; }
};

class PointerTest : public UiTest {
 protected:
  PointerTest() {
    RegisterComponents<PressSpy, DragSpy>();
    heard.clear();
  }
  // Hands over the text and leaves an empty string behind.
  static std::string Heard() { return std::exchange(heard, {}); }
  static std::vector<std::string> HitNames(Vec2 point) {
    std::vector<std::string> names;
    for (const Ref<Object> hit : InterfaceHits(point)) names.push_back(hit->name);
    return names;
  }
};

TEST_F(PointerTest, WhatHappensDuringAPressDecidesWhetherItClicks) {
  // A reaches 50 from the middle, so 48 is just inside. Scaled to 0.9 it reaches 45, and the same
  // point is outside although the finger has not moved; that must still click.
  const Vec2 nearEdge = kMiddle + Vec2(48, 0);
  const auto setScale = [] { At("A").transform().SetLocalScale(Vec3(0.9f)); };
  // Lifting outside or under a cover gives "up" without a click, a hidden or locked object loses
  // the press, and a destroyed one hears nothing more. The covered case has to stay last: its
  // cover is a canvas of its own, which the loop does not destroy.
  const struct {
    const char* what;
    std::function<void()> meanwhile;
    Vec2 liftAt;
    const char* expected;
  } cases[] = {
      {"nothing", [] {}, nearEdge, "up click "},
      {"moves within", [] {}, kMiddle, "up click "},
      {"leaves", [] {}, kMiddle + Vec2(90, 0), "up "},
      {"shrinks from under the finger", setScale, nearEdge, "up click "},
      {"is cancelled", [] { input().CancelTouches(); }, nearEdge, "lost "},
      {"is destroyed", [] { Destroy(At("A")); }, nearEdge, ""},
      {"is hidden", [] { At("A").SetActive(false); }, nearEdge, "lost "},
      {"is locked", [] { The<CanvasGroup>("A").interactable = false; }, nearEdge, "lost "},
      {"is covered", [&] { Show("  object Cover anchor=fill\n    TouchArea"); }, nearEdge, "up "},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const Ref<Object> root = Show("  object A size=100,100\n    PressSpy\n    CanvasGroup");
    Press(nearEdge);
    EXPECT_EQ(Heard(), "A:down ");
    // The change comes while the finger is down, and a frame passes before the lift so that the
    // interface can react to it.
    test.meanwhile();
    Frames();
    input().Push(TouchEvent{0, TouchPhase::Ended, test.liftAt});
    Frames();
    EXPECT_EQ(Heard(), test.expected);
    Destroy(root);
    Frames();
  }
}

TEST_F(PointerTest, PressesAndDragsClimbToTheirNearestHandlers) {
  Show(R"(
  object List size=600,600
    DragSpy
    object Row size=400,100
      PressSpy
      object Icon size=50,50
        TouchArea
    object Card position=0,200 size=400,100
      PressSpy
      DragSpy)");
  // Presses, moves sideways by that many pixels and lifts. A move of 5 still counts as a press,
  // one of 40 as a drag.
  const auto pull = [&](Vec2 from, float by) {
    Press(from);
    MoveTo(from + Vec2(by, 0));
    Release();
    return Heard();
  };
  EXPECT_EQ(pull(kMiddle, 5), "Row:down up click ");
  // The touch lands on Icon, the press climbs to Row and the drag climbs on to List. As another
  // object takes the drag, Row loses its press.
  EXPECT_EQ(pull(kMiddle, 40), "Row:down lost List:begin drag end ");
  // Card handles both, so it keeps the press until the lift and hears "up" before "end", but gets
  // no click.
  EXPECT_EQ(pull(MiddleOf("Card"), 40), "Card:down Card:begin drag up end ");

  // This point is on List but below Row, so no press handler hears it. Hiding List in the middle
  // of the drag must drop the drag, and the later lift must add nothing.
  Press(kMiddle - Vec2(0, 200));
  MoveTo(kMiddle);
  At("List").SetActive(false);
  Release();
  EXPECT_EQ(Heard(), "List:begin drag dropped ");
}

TEST_F(PointerTest, OneFingerHasTheInterfaceAtATime) {
  Show("  for x name in -100,A 100,B\n    object {name} position={x},0 size=100,100\n      PressSpy");
  // The first finger lands on empty screen and so does not claim the interface. The second claims
  // it with A, and the third is ignored although B is free.
  Press(Vec2(5, 5), 0);
  Press(MiddleOf("A"), 1);
  Press(MiddleOf("B"), 2);
  Release(1);
  Release(2);
  EXPECT_EQ(Heard(), "A:down up click ");
}

TEST_F(PointerTest, HitsFollowTheOrderOfDrawingThroughEveryKindOfCanvas) {
  // Overlay canvases come first, by sorting order, and within one canvas the later sibling is on
  // top. OnCamera follows because its camera draws after the main one. Near and Far lie on the
  // main camera's axis, about 25 and 28 units away, so both cover the middle and the nearer wins;
  // their sorting order of 9 does not lift them over the others.
  Spawn(R"(
  object Eye position=3,20,-20 rotation=45,0,0 tag=MainCamera
    Camera fieldOfView=10
  object UiEye position=500,0,0
    Camera orthographic=true order=1
  object Early size=50,50
    Canvas sortingOrder=1
    object Raised size=50,50
      Canvas ownSorting=true sortingOrder=2
      TouchArea
    object Under size=50,50
      TouchArea
    object Over size=50,50
      TouchArea
  object Late
    Canvas
    TouchArea
  object OnCamera
    Canvas mode=Camera camera=UiEye sortingOrder=-5
    TouchArea
  for name back in Near,2 Far,0
    object {name} position=3,{back},{-back} scale=0.01 size=100,100
      Canvas mode=World sortingOrder=9
      TouchArea)");
  EXPECT_THAT(HitNames(kMiddle), ElementsAre("Raised", "Over", "Under", "Late", "OnCamera", "Near", "Far"));
  EXPECT_THAT(HitNames(Vec2(5, 5)), ElementsAre("Late", "OnCamera"));
  // The offset stays on Far, which is one world unit wide and about 260 pixels on the screen.
  // Going from the screen to its plane and back must return the same point.
  const Vec2 corner = *ScreenPoint(At("Far")) + Vec2(20, 30);
  EXPECT_THAT(Vec2(Camera::Main()->WorldToScreen(*ScreenToWorld(At("Far"), corner))), IsNear(corner, 0.05f));

  // Canvases shown through a camera go with it, and disabling Early takes Raised along, although
  // that one sorts by itself.
  At("Eye").SetActive(false);
  At("UiEye").SetActive(false);
  The<Canvas>("Early").SetEnabled(false);
  EXPECT_THAT(HitNames(kMiddle), ElementsAre("Late"));
}

TEST_F(PointerTest, GroupsAndMasksDecideWhatIsHitAndWhoReceives) {
  // A reaches 100 from the middle and its margin adds 10, so 105 hits and 115 misses where nothing
  // clips. The larger inner mask must not widen the holder's. With a corner radius of 30 the
  // corner's circle is centred on (20, 20), and (45, 45) is 35 away from it, outside.
  const struct {
    const char* holder;
    Vec2 at;
    bool over, received;
  } cases[] = {
      {"CanvasGroup alpha=0.1", {0, 0}, true, true},
      {"CanvasGroup alpha=0", {0, 0}, false, false},
      {"CanvasGroup interactable=false", {0, 0}, true, false},
      {"CanvasGroup blocksTouches=false", {0, 0}, false, false},
      {"CanvasGroup alpha=0 enabled=false", {0, 0}, true, true},
      {"scale 0", {0, 0}, false, false},
      {"Mask", {45, 45}, true, true},
      {"Mask", {55, 0}, false, false},
      {"Mask cornerRadius=30", {45, 45}, false, false},
      {"Mask cornerRadius=30", {45, 0}, true, true},
      {"Image", {105, 0}, true, true},
      {"Image", {115, 0}, false, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.holder);
    const Ref<Object> root = Show(Format(R"(
  object Holder size=100,100
    {}
    object InnerMask size=400,400
      Mask
      object A size=200,200
        Button
        TouchArea margin=10)",
                                         test.holder));
    // The two answers differ for a group that is not interactable: it still covers what is behind
    // it, but nobody receives the press.
    EXPECT_EQ(IsOverInterface(kMiddle + test.at), test.over);
    EXPECT_EQ(static_cast<bool>(PressReceiver(kMiddle + test.at)), test.received);
    root->SetActive(false);
  }
}

TEST_F(PointerTest, InspectionListsWhatAPlayerCanReadAndTouch) {
  Show(R"(
  object Title size=300,60
    Label text="<color=#ff0000>Hi</color>"
  object Tight position=0,100 size=20,10
    Label text="Far too long"
  object Away position=2000,0 size=300,60
    Label text=Away
    Button
  object Faded size=300,60
    CanvasGroup alpha=0
    Label text=Faded
    Button
  object Idle position=0,300 size=100,100
    Button interactable=false onClick=Title:SetActive,false
  object Behind position=0,-300 size=100,100
    Button
  object Front position=0,-300 size=50,50
    Button onClick=Idle:SetInteractable,true)");
  using testing::_;
  using testing::FieldsAre;
  // Title is listed without its colour markup and Tight with its overflow flag set. Away is off
  // the screen and Faded has no alpha, so neither appears.
  EXPECT_THAT(VisibleLabels(),
              ElementsAre(FieldsAre(_, "Title", "Hi", _, false, _), FieldsAre(_, "Tight", _, _, true, _)));
  // Idle is left out because it cannot be pressed. Behind is listed as covered, since Front lies
  // over its middle.
  EXPECT_THAT(VisibleControls(), ElementsAre(FieldsAre(_, "Behind", "", _, _, true),
                                             FieldsAre(_, "Front", "SetInteractable", _, _, false)));

  // Tapped while locked, Idle must do nothing. Front unlocks it, and the same tap then hides
  // Title.
  Tap(MiddleOf("Idle"));
  EXPECT_TRUE(world().Find("Title"));
  Tap(MiddleOf("Front"));
  Tap(MiddleOf("Idle"));
  EXPECT_FALSE(world().Find("Title"));
}

}  // namespace
}  // namespace engine
