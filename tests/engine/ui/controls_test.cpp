/*
 * Sliders, scroll views, recycled lists and text fields are shown on a test screen and driven by
 * simulated touches, keys and wheel events. The tests then compare the controls' state, the
 * listeners' records and the places of objects on the screen. Most controls are centred, so a
 * touch at the middle of the screen lands on them. Frames or seconds are run between an input and
 * a check where a control coasts, springs back or has to notice a destroyed object.
 */
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using ControlsTest = UiTest;

TEST_F(ControlsTest, ASliderFollowsTheFingerAndAnyValueIsSafe) {
  Show(R"(
  object Track size=400,40
    Slider maxValue=4 wholeNumbers=true value=1 fill=Fill
    object Fill anchor=fill)");
  Slider& slider = The<Slider>("Track");
  std::vector<float> changes;
  slider.onChange.listeners.Add([&] { changes.push_back(slider.value()); });
  // A value of 1 out of 4 fills a quarter of the 400 wide track, from -200 to -100.
  EXPECT_THAT(Edges("Fill"), IsNear(Vec4(-200, -20, -100, 20)));
  // The finger starts at the middle, which is value 2, and leaves the track both above and beyond
  // its end. The slider keeps following, stops at 4 and reports each whole step once.
  Swipe(kMiddle, kMiddle + Vec2(300, 90), 20);
  EXPECT_THAT(changes, ElementsAre(2, 3, 4));

  for (const auto& [value, right] : {std::pair(kInfinity, 200), {std::nanf(""), -200}, {-3, -200}, {2, 0}}) {
    slider.SetValue(value);
    EXPECT_NEAR(Edges("Fill").z, right, 1e-3) << value;
  }
  // Values set by code are clamped, with nan taken as the lowest, and do not reach the listeners.
  EXPECT_EQ(changes.size(), 3u);
}

// The strip and 29 rows, each 100 high, make a content of 3000 in a view of 400, so the offset
// ends at 2600. Row number i begins i * 100 below the top.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    Show(R"(
  object View size=400,400
    ScrollView content=Content
    Mask
    object Content size=400,0
      VerticalLayout fitHeight=true stretch=true
      object Strip size=0,100
        ScrollView content=Wide horizontal=true vertical=false
        object Wide size=900,100
      for i in 1..29
        object Row{i} size=0,100
          Button)");
    view = The<ScrollView>("View");
    for (const Ref<Button> button : world().FindAll<Button>())
      button->onClick.listeners.Add([this] { ++clicks; });
    view->ScrollTo(Vec2(0));
  }

  Ref<ScrollView> view;
  int clicks = 0;
};

TEST_F(ScrollTest, ADragFromAButtonScrollsAndCoastsUntilItIsCaught) {
  Tap(MiddleOf("Row2"));
  EXPECT_EQ(clicks, 1);
  Swipe(MiddleOf("Row2"), MiddleOf("Row2") + Vec2(0, 200), 10);
  const float released = view->offset().y;
  EXPECT_NEAR(released, 200, 25);
  Frames(10);
  EXPECT_GT(view->offset().y, released + 100);

  // This touch lands on a button while the view still coasts. It must stop the movement and not
  // count as a click.
  Tap(kMiddle);
  const Vec2 caught = view->offset();
  Seconds(1);
  EXPECT_THAT(view->offset(), IsNear(caught));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, TheEndsGiveAndSpringBack) {
  Press(kMiddle);
  MoveTo(kMiddle - Vec2(0, 300));
  // Pulled 300 past the top, the content gives way by less than half of that, so the view resists
  // but does not lock.
  EXPECT_THAT(view->offset().y, testing::AllOf(testing::Lt(-30), testing::Gt(-150)));
  Release();
  Seconds(2);
  EXPECT_THAT(view->offset(), IsNear(Vec2(0)));

  view->ScrollTo(At("Row20"));
  EXPECT_THAT(MiddleOf("Row20"), IsNear(kMiddle));
  // The wheel asks for far more than is left and stops exactly at the end, 3000 - 400.
  input().Push(WheelEvent{-100, kMiddle});
  Frames();
  EXPECT_THAT(view->offset(), IsNear(Vec2(0, 2600)));
  // The strip and Row1 remain, 200 high in a view of 400, so the view must return to the top by
  // itself.
  for (int i = 2; i <= 29; ++i) Destroy(At(Format("Row{}", i)));
  Seconds(2);
  EXPECT_THAT(view->offset(), IsNear(Vec2(0)));
}

TEST_F(ScrollTest, NestedViewsShareDragsByDirection) {
  const ScrollView& strip = The<ScrollView>("Strip");
  Swipe(MiddleOf("Strip"), MiddleOf("Strip") + Vec2(-100, 20), 5);
  // Long enough for the strip to come to rest, so that a later change of its offset could not be
  // mere coasting.
  Seconds(4);
  const Vec2 across = strip.offset();
  EXPECT_GT(across.x, 350);
  EXPECT_THAT(view->offset(), IsNear(Vec2(0)));
  Swipe(MiddleOf("Strip"), MiddleOf("Strip") + Vec2(20, 100), 5);
  EXPECT_THAT(strip.offset(), IsNear(across));
  EXPECT_GT(view->offset().y, 90);
}

TEST_F(ControlsTest, ARecyclingListShowsTheRightRowsWithFewObjects) {
  Show(R"(
  object List size=400,500
    RecyclingList content=Content row=Row rowHeight=200
    object Content size=400,0
      object Row size=400,180 active=false)");
  RecyclingList& list = The<RecyclingList>("List");
  // Lists the active rows from top to bottom by their place on the screen, because recycled
  // objects need not be children in that order.
  const auto shown = [] {
    std::map<float, std::string, std::greater<>> rows;
    for (const auto& row : At("Content").children()) {
      if (row->activeSelf()) rows[ScreenRect(*row).center().y] = row->name;
    }
    std::string names;
    for (const auto& [y, name] : rows) names += name;
    return names;
  };
  list.Reload(100, [](Object& row, int index) { row.name = Format("a{}", index); });
  EXPECT_EQ(shown(), "a0a1a2");
  list.ScrollToRow(50);
  EXPECT_THAT(MiddleOf("a50"), IsNear(kMiddle, 0.01f));
  list.ScrollTo(list.offset() + Vec2(0, 100));
  Frames();
  // Centring row 50 puts the top of the view at 10100 - 250 = 9850. Another 100 shows 9950 to
  // 10450, which touches rows 49 to 52.
  EXPECT_EQ(shown(), "a49a50a51a52");
  // Four rows in view and the inactive row they are made from.
  EXPECT_EQ(At("Content").children().size(), 5u);

  list.Reload(2, [](Object& row, int index) { row.name = Format("b{}", index); });
  EXPECT_EQ(shown(), "b0b1");

  Destroy(At("b0"));
  Frames(2);
  EXPECT_EQ(shown(), "b0b1");

  // The fill function replaces itself while it runs. Its long captured string would suffer if the
  // list destroyed the function too early, and the name it writes last must not be what ends up on
  // show.
  list.Reload(3, [&list, name = std::string("longer than a string holds in itself")](Object& row, int index) {
    EXPECT_EQ(index, 0);
    list.Reload(1, [](Object& again, int) { again.name = "c"; });
    row.name = name;
  });
  Frames();
  EXPECT_EQ(shown(), "c");
  list.Reload(0, {});
  EXPECT_EQ(shown(), "");
}

TEST_F(ControlsTest, AReloadUnderTheFingerLeavesThePressOnItsRow) {
  Show(R"(
  object List size=400,500
    RecyclingList content=Content row=Row rowHeight=200
    object Content size=400,0
      object Row size=400,180 active=false
        Button)");
  RecyclingList& list = The<RecyclingList>("List");
  std::vector<int> clicked;
  const auto fill = [&](Object& row, int index) {
    Event& onClick = row.GetComponent<Button>()->onClick;
    // Row objects are used again for other indices, so listeners from an earlier fill must go
    // first or one click would report several rows.
    onClick = {};
    onClick.listeners.Add([&clicked, index] { clicked.push_back(index); });
  };
  list.Reload(100, fill);
  for (const int index : {2, 3, 4}) {
    list.ScrollToRow(index);
    Press(kMiddle);
    // The reload comes between press and release. The pressed object must keep its index, or the
    // click would be lost or report another row.
    list.Reload(100, fill);
    Release();
  }
  EXPECT_THAT(clicked, ElementsAre(2, 3, 4));
}

TEST_F(ControlsTest, ATextFieldTakesWhatIsTypedAsItStands) {
  Show(R"(
  object Field size=400,60
    TextField label=Text placeholder=Hint characterLimit=6
    object Text anchor=fill
      Label
    object Hint)");
  const Ref<TextField> field = The<TextField>("Field");
  std::vector<std::string> story;
  field->onChange.listeners.Add([&] { story.push_back(field->text()); });
  field->onEnd.listeners.Add([&] { story.emplace_back("end"); });
  const auto send = [&](InputEvent event) {
    input().Push(std::move(event));
    Frames();
  };

  // Nobody has tapped the field yet, so this text goes nowhere and the hint stays.
  send(TextEvent{"unheard"});
  EXPECT_TRUE(world().Find("Hint"));
  Tap(kMiddle);
  EXPECT_TRUE(input().textEntry);
  send(KeyEvent{Key::Backspace, true});
  // Keeps the tag as plain characters and drops the line break and the broken byte. That makes 4
  // of 6, so the next text gets in two characters and the one after none, which is no change to
  // report.
  send(TextEvent{"<br>\n\xff"});
  send(TextEvent{"é語more"});
  send(TextEvent{"full"});
  send(KeyEvent{Key::Backspace, true});
  send(KeyEvent{Key::Return, true});
  EXPECT_THAT(story, ElementsAre("<br>", "<br>é語", "<br>é", "end"));
  // Counts the four characters of the tag and é, so the label shows the tag instead of obeying it.
  EXPECT_EQ(The<Label>("Text").layout().characterCount(), 5);
  EXPECT_FALSE(world().Find("Hint"));
  EXPECT_FALSE(input().textEntry);

  Tap(kMiddle);
  Tap(Vec2(5, 5));
  EXPECT_FALSE(input().textEntry);
  Tap(kMiddle);
  Destroy(field->object());
  Frames();
  EXPECT_FALSE(input().textEntry);
  // Tapping elsewhere added a second end. Destroying the field ends the text entry without a
  // third.
  EXPECT_EQ(story.size(), 5u);
}

}  // namespace
}  // namespace engine
