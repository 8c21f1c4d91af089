/*
 * Drives the shared interface pieces, a button, a label and the help popup, through simulated
 * touches and time, and reads the result from scale, sound and what is visible. The sound prefab
 * is created for each test, since a button's press is checked by whether a source is playing.
 */
#include "engine/ui/inspection.h"
#include "engine/ui/ui_test.h"
#include "services/sound/sound_handler.h"
#include "services/widgets/click_effect.h"
#include "services/widgets/font_pro.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;

class WidgetsTest : public UiTest {
 protected:
  WidgetsTest() {
    MountGameAssets();
    Instantiate("Prefabs/SoundHandler");
  }
  static bool Sounding() {
    return std::ranges::any_of(world().FindAll<AudioSource>(),
                               [](auto source) { return source->isPlaying(); });
  }
  // Names the controls that a tap could reach, leaving out those that something else covers.
  static std::vector<std::string> Reachable() {
    std::vector<std::string> names;
    for (const VisibleControl& control : VisibleControls()) {
      if (!control.covered) names.push_back(control.name);
    }
    return names;
  }
};

TEST_F(WidgetsTest, AKitButtonShrinksSoundsAndBouncesUnlessItIsIdle) {
  Show("  object Buy : Kit/Button/Green\n    Button interactable=false");
  const auto scale = [] { return At("Buy").transform().localScale().x; };
  Press(kMiddle);
  Seconds(0.1f);
  EXPECT_EQ(scale(), 1);
  EXPECT_FALSE(Sounding());
  Release();

  The<Button>("Buy").SetInteractable(true);
  Press(kMiddle);
  EXPECT_TRUE(Sounding());
  Seconds(0.1f);
  // A press shrinks the button to 0.9. Letting go takes it past its size to 1.05 after 0.1 seconds
  // and back to 1 after another 0.1.
  EXPECT_FLOAT_EQ(scale(), 0.9f);
  Release();
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(scale(), 1.05f);
  Seconds(0.1f);
  EXPECT_EQ(scale(), 1);

  Tap(kMiddle);
  // Cancelling the tweens in the middle of a bounce must not leave the button at an odd size.
  CancelTweens(At("Buy"));
  Seconds(0.1f);
  EXPECT_EQ(scale(), 1);

  // A press in the middle of a bounce wins, and a button that is hidden while pressed comes back whole.
  Tap(kMiddle);
  Press(kMiddle);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(scale(), 0.9f);
  Object& button = At("Buy");
  button.SetActive(false);
  Frames();
  button.SetActive(true);
  EXPECT_EQ(scale(), 1);
}

TEST_F(WidgetsTest, TheGamesLabelDropsInvisibleCharactersButKeepsBreakTags) {
  Show("  object Line : Kit/Text");
  // The raw line break, the tab and the emoji vanish, while <br> becomes the only break: "ab",
  // then "c".
  The<FontPro>("Line").SetText("a\n\tb\U0001F600<br>c");
  EXPECT_EQ(The<FontPro>("Line").plainText(), "ab\nc");
}

TEST_F(WidgetsTest, TheHelpPopupOpensClosesAndFitsEveryScreen) {
  Instantiate("Prefabs/HomeOverlay");
  // One overlay goes through all sizes, tall, wide and nearly square, and the two ways of closing
  // take turns.
  const std::tuple<int, int, const char*> cases[] = {{540, 960, "OkButton"},
                                                     {540, 1200, "CloseButton"},
                                                     {768, 1024, "OkButton"},
                                                     {1280, 720, "CloseButton"}};
  for (const auto& [width, height, closer] : cases) {
    SCOPED_TRACE(Format("{}x{}", width, height));
    screen().Resize(width, height);
    Frames();
    ASSERT_THAT(Reachable(), Contains("HelpButton"));
    EXPECT_FALSE(IsOverInterface(screen().size() / 2.0f));

    Tap(MiddleOf("HelpButton"));
    // Even the corner belongs to the interface now, so an open popup keeps touches from the scene
    // behind it.
    EXPECT_TRUE(IsOverInterface(Vec2(1, 1)));
    Seconds(0.5f);
    // HelpButton is missing here because the popup covers it.
    EXPECT_THAT(Reachable(), ElementsAre("OkButton", "CloseButton"));
    EXPECT_THAT(VisibleLabels(), Contains(Field(&VisibleLabel::text, "Welcome to Harborfold")));
    for (const VisibleLabel& label : VisibleLabels()) EXPECT_FALSE(label.overflows) << label.text;

    Tap(MiddleOf(closer));
    // Right after the tap nothing can be reached, although the popup is still closing. The wait
    // below lets it finish, so that the next round finds HelpButton again.
    EXPECT_THAT(Reachable(), ElementsAre());
    Seconds(0.3f);
  }
}
