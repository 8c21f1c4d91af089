#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using FirstIslandTest = JourneyTest;

TEST_F(FirstIslandTest, TheHelpPopupOpensBlocksTheIslandAndCloses) {
  Start();
  ASSERT_EQ(world().sceneName(), "MainGame");
  const Transform& camera = Camera::Main()->transform();
  const Vec3 atRest = camera.position();

  for (const char* wayOut : {"OkButton", "CloseButton"}) {
    pilot->Tap("HelpButton");
    pilot->Wait(1);
    EXPECT_TRUE(pilot->Shows("Welcome"));
    EXPECT_THROW(pilot->Tap("HelpButton"), std::runtime_error);
    pilot->Swipe({270, 480}, {100, 480});
    EXPECT_EQ(camera.position(), atRest);
    pilot->Tap(wayOut);
    pilot->Wait(1);
    EXPECT_FALSE(pilot->Shows("Welcome"));
  }

  pilot->Swipe({270, 480}, {170, 480});
  EXPECT_GT(Distance(camera.position(), atRest), 1);
}

TEST_F(FirstIslandTest, DrawingChangesNothingAndShowsLandInTheSea) {
  const auto play = [this](bool draw) {
    Start();
    pilot->Swipe({270, 480}, {250, 500});
    if (draw) pilot->renderer().Capture();
    pilot->Wait(2);
    return pilot->renderer().Capture();
  };
  const Picture picture = play(false);
  EXPECT_TRUE(play(true).pixels == picture.pixels);

  const auto share = [&](auto fits) {
    return static_cast<double>(std::ranges::count_if(picture.pixels, fits)) / picture.pixels.size();
  };
  EXPECT_GT(share([](Color32 c) { return c.g > c.r && c.g > c.b + 60; }), 0.08) << "grass";
  EXPECT_GT(share([](Color32 c) { return c.b > c.r + 100; }), 0.3) << "sea";
}

}  // namespace
