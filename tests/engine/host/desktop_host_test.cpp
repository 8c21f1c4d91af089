/*
 * Runs the desktop services against a temporary home folder: preferences, links, the analytics
 * log, the stall watchdog and the house advertising. The watchdog is driven in real time through
 * the bridge that game code calls by name, so that test polls for results instead of trusting one
 * fixed sleep. The video tests step engine time with Seconds and listen to the events, whose order
 * tells whether a video paid.
 */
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
  // The variable has to be set before the host is made, so that the host finds it when it settles
  // on its folder.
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
    // Each run opens a new log on the same disk, so the bound has to count what earlier runs left
    // there. About 300 kB are written in all.
    AnalyticsLog log(disk());
    for (int i = 0; i < 10; ++i) log.Add(0, std::string(1000, 'x'), {{"run", std::to_string(start)}});
  }
  EXPECT_THAT(disk().Read("analytics.log").value(), EndsWith("x run=29\n"));
  // Each file in the folder is measured, so older parts of the log cannot grow unnoticed either.
  // The check above makes sure that the newest line is kept.
  for (const auto& file : std::filesystem::directory_iterator(home.path())) {
    EXPECT_LE(file.file_size(), AnalyticsLog::kLongestLog);
  }
}

TEST_F(DesktopHostTest, TheWatchdogLogsEachStallOnceAndGameCodeReachesItByName) {
  std::mutex mutex;
  std::vector<std::string> logged;
  StallWatchdog watchdog(5ms, [&](const std::string& line) {
    // The watchdog may report while the test's own thread is busy, so the list is guarded. It is
    // read without the lock only after `stop`. Both are declared before the watchdog and so
    // outlive it.
    const std::scoped_lock lock(mutex);
    logged.push_back(line);
  });
  RuntimeBridge bridge;
  DefineSupervisorClass(bridge, watchdog);
  const auto call = [&](std::string_view operation) { return bridge.CallStatic("ANRSupervisor", operation); };
  const auto waitForLines = [&](std::ptrdiff_t lines) {
    // Gives up after 10000 rounds of at least 1 ms, so a missing line fails the checks below
    // instead of hanging the test.
    for (int tries = 0; tries < 10000 && std::ranges::count(call("getReport"), '\n') < lines; ++tries)
      std::this_thread::sleep_for(1ms);
  };

  watchdog.Beat();
  call("create");
  call("start");
  // A second start must not lead to a second report of the same stall.
  call("start");
  // Held for two spans of patience and then some: one stall, told once.
  call("stallForTest");
  std::this_thread::sleep_for(20ms);
  waitForLines(1);
  // A new frame ends the first stall and arms the watchdog again, so the next silence is told as a
  // stall of its own, after frame 2.
  watchdog.Beat();
  waitForLines(2);
  call("stop");
  EXPECT_EQ(call("getReport"), "no frame for 5 ms after frame 1\nno frame for 5 ms after frame 2\n");
  EXPECT_THAT(logged, ElementsAre("no frame for 5 ms after frame 1", "no frame for 5 ms after frame 2"));
  EXPECT_THROW(call("explode"), std::invalid_argument);
  EXPECT_THROW(bridge.CallStatic("Supervisor", "start"), std::invalid_argument);
}

TEST_F(DesktopHostTest, AVideoPaysAfterThreeSecondsAndNotWhenClosedEarly) {
  MountGameAssets();
  HouseAdvertising advertising;
  std::vector<AdEvent> heard;
  advertising.events.Add([&](AdEvent event) { heard.push_back(event); });
  frameTime().scale = 2;

  advertising.ShowVideo();
  // A request while a video is open changes nothing: only one VideoOpened is heard.
  advertising.ShowVideo();
  Seconds(2.5f);
  // The game stands still during the video while the countdown runs on. With 0.5 s of the 3 left,
  // the label is rounded up to 1.
  EXPECT_EQ(frameTime().delta, 0);
  EXPECT_THAT(VisibleLabels(), Contains(Field(&VisibleLabel::text, "1")));
  Tap(VisibleControls().at(0).rect.center());
  Seconds(2);
  EXPECT_THAT(heard, ElementsAre(AdEvent::VideoOpened, AdEvent::VideoStarted, AdEvent::VideoClosed));

  heard.clear();
  advertising.ShowVideo();
  Seconds(3.5f);
  // The reward comes before the close, so a listener to VideoRewarded runs while the video is
  // still open.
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
    // Only the first reward asks for another video, or the chain would go on without end.
    if (event == AdEvent::VideoRewarded && ++rewards == 1) advertising.ShowVideo();
  });
  frameTime().scale = 2;

  advertising.ShowVideo();
  Seconds(0.15f);
  // A tap this soon after opening must not close the video. If it did, the next one would start at
  // about 4.15 s and pay at 7.15 s, leaving time for one reward instead of the two expected.
  Tap(VisibleControls().at(0).rect.center());
  Seconds(4);
  advertising.ShowVideo();  // the one that the reward asked for serves
  Seconds(4);
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(frameTime().scale, 2);

  advertising.ShowVideo();
  // The game changes the speed itself during the video, so closing must leave that 1 alone and not
  // bring back the 2 from before.
  frameTime().scale = 1;
  Seconds(4);
  EXPECT_EQ(frameTime().scale, 1);
}

}  // namespace
}  // namespace engine
