#include <cstdlib>
#include <ranges>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
class FirstIslandTest : public JourneyTest {
 protected:
  // With the tutorial switched off (a step above 99): its first draw would cover the island, and its later
  // steps move the camera to the next upgrade.
  void Start() { JourneyTest::Start({.profile = Json::Parse(R"({"introStep": 100})")}); }
};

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
  // Each on a new game of its own: the first would have saved what the second starts from.
  std::vector<TemporaryFolder> homes(2);
  const auto play = [&](bool draw) {
    pilot.emplace(
        Pilot::Options{.home = homes[draw ? 1 : 0].path(), .profile = Json::Parse(R"({"introStep": 100})")});
    pilot->Boot();
    pilot->Wait(1);
    pilot->Swipe({270, 480}, {250, 500});
    if (draw) pilot->renderer().Capture();
    pilot->Wait(2);
    return pilot->renderer().Capture();
  };
  const Picture picture = play(false);
  const Picture drawn = play(true);
  ASSERT_EQ(drawn.pixels.size(), picture.pixels.size());
  // The same picture; the software rasteriser may round a blend one step apart between runs.
  const auto apart = [](std::uint8_t x, std::uint8_t y) { return std::abs(int(x) - int(y)) > 1; };
  EXPECT_EQ(std::ranges::count_if(std::views::iota(std::size_t{0}, picture.pixels.size()),
                                  [&](std::size_t i) {
                                    const Color32 a = picture.pixels[i], b = drawn.pixels[i];
                                    return apart(a.r, b.r) || apart(a.g, b.g) || apart(a.b, b.b);
                                  }),
            0);

  const auto share = [&](auto fits) {
    return static_cast<double>(std::ranges::count_if(picture.pixels, fits)) / picture.pixels.size();
  };
  EXPECT_GT(share([](Color32 c) { return c.g > c.r && c.g > c.b + 60; }), 0.08) << "grass";
  EXPECT_GT(share([](Color32 c) { return c.b > c.r + 100; }), 0.3) << "sea";
}

}  // namespace
