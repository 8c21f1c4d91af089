#include "engine/host/desktop_host.h"

#include "engine/core/frame_time.h"
#include "engine/ui/inspection.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using DesktopHostTest = EngineTest;

TEST_F(DesktopHostTest, KeepsItsFilesInTheUsersDataFolderAndOpensOnlyWebAndMailLinks) {
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  DesktopHost desktop("game");
  desktop.preferences().Set("music", 0);
  desktop.EndFrame();
  EXPECT_TRUE(std::filesystem::exists(home.path() / "game/preferences"));
  EXPECT_THROW(desktop.OpenLink("file:///bin/sh"), std::invalid_argument);
  EXPECT_GT(desktop.UtcNow(), FromCalendar({2020}));
}

TEST_F(DesktopHostTest, TheAnalyticsLogStaysBoundedAcrossRuns) {
  for (int start = 0; start < 30; ++start) {
    AnalyticsLog log(disk());
    for (int i = 0; i < 10; ++i) log.Add(0, std::string(1000, 'x'), {{"run", std::to_string(start)}});
  }
  EXPECT_THAT(disk().Read("analytics.log").value(), EndsWith("x run=29\n"));
  for (const auto& file : std::filesystem::directory_iterator(home.path())) {
    EXPECT_LE(file.file_size(), AnalyticsLog::kLongestLog);
  }
}

TEST_F(DesktopHostTest, TheWatchdogReportsAStallOnce) {
  StallWatchdog watchdog(1ms);
  watchdog.Beat();
  watchdog.Start();
  while (watchdog.Report().empty()) std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(10ms);
  watchdog.Stop();
  EXPECT_EQ(watchdog.Report(), "no frame for 1 ms after frame 1\n");
}

TEST_F(DesktopHostTest, AVideoPaysAfterThreeSecondsAndNotWhenClosedEarly) {
  MountGameAssets();
  HouseAdvertising advertising;
  std::vector<AdEvent> heard;
  advertising.events.Add([&](AdEvent event) { heard.push_back(event); });
  frameTime().scale = 2;

  advertising.ShowVideo();
  advertising.ShowVideo();
  Seconds(2.5f);
  EXPECT_EQ(frameTime().delta, 0);
  EXPECT_THAT(VisibleLabels(), Contains(Field(&VisibleLabel::text, "1")));
  Tap(VisibleControls().at(0).rect.center());
  Seconds(2);
  EXPECT_THAT(heard, ElementsAre(AdEvent::VideoOpened, AdEvent::VideoStarted, AdEvent::VideoClosed));

  heard.clear();
  advertising.ShowVideo();
  Seconds(3.5f);
  EXPECT_THAT(heard, ElementsAre(AdEvent::VideoOpened, AdEvent::VideoStarted, AdEvent::VideoEnded,
                                 AdEvent::VideoRewarded, AdEvent::VideoClosed));
  EXPECT_EQ(frameTime().scale, 2);
  EXPECT_TRUE(VisibleLabels().empty());
}

TEST_F(DesktopHostTest, AVideoSurvivesADoubleTapAndNeverLeavesTheGameAtTheWrongSpeed) {
  MountGameAssets();
  HouseAdvertising advertising;
  int rewards = 0;
  advertising.events.Add([&](AdEvent event) {
    if (event == AdEvent::VideoRewarded && ++rewards == 1) advertising.ShowVideo();
  });
  frameTime().scale = 2;

  advertising.ShowVideo();
  Seconds(0.15f);
  Tap(VisibleControls().at(0).rect.center());
  Seconds(4);
  advertising.ShowVideo();  // the one that the reward asked for serves
  Seconds(4);
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(frameTime().scale, 2);

  advertising.ShowVideo();
  frameTime().scale = 1;
  Seconds(4);
  EXPECT_EQ(frameTime().scale, 1);
}

}  // namespace
}  // namespace engine
