/*
 * Runs coroutines owned by a component and checks on which frame they resume, what stops them, and
 * that stopping frees what they hold. Runner's coroutines count frames or write words with the
 * frame number into its story, which the tests compare.
 */
#include "engine/animation/routine.h"

#include "engine/core/frame_time.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Runner : public Component {
 public:
  Routine Count(std::shared_ptr<int> counter) {
    // Counts before its first wait, so a started routine has already reached 1.
    for (;; co_await NextFrame()) ++*counter;
  }
  Routine Say(std::string word, float after) {
    co_await WaitSeconds(after);
    if (word == "a curse too long for a short string") throw std::runtime_error(word);
    Note(word);
  }
  void Note(const std::string& word) { story.push_back(Format("{} {}", word, frameTime().frame)); }

  std::vector<std::string> story;
};

class RoutineTest : public EngineTest {
 protected:
  Ref<Runner> runner = CreateObject("Runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, EachKindOfWaitEndsOnItsFrame) {
  AddContent("scene Next");
  // The routine loads another scene on its way, and its owner has to outlive that.
  world().KeepAcrossScenes(runner->object());
  // The lambda is a temporary, so the routine itself must keep the captured `self` and `word`
  // alive; `word` is still read after the scene load.
  StartRoutine(*runner,
               [self = runner, word = std::string("captured, and longer than a short string")]() -> Routine {
                 self->Note("start");
                 co_await NextFrame();
                 self->Note("next");
                 co_await self->Say("nested", 0.25f);
                 co_await WaitUntil([&] { return frameTime().frame >= 20; });
                 co_await WaitUntil([] { return true; });
                 self->Note("until");
                 co_await StartRoutine(*self, self->Say("other", 0.05f));
                 frameTime().scale = 0;
                 co_await WaitRealSeconds(0.1f);
                 self->Note("real");
                 co_await world().LoadSceneAsync("Next");
                 self->Note(world().sceneName() + " " + word.substr(0, 8));
                 co_await self->Say("frozen", 0.1f);
               });
  Frames(60);
  // 0.25 s are 15 frames, 1 to 16, and 0.05 s are 3, 20 to 23. A condition that already holds
  // costs no frame. `frozen` is absent because WaitSeconds stands still at scale 0.
  EXPECT_THAT(runner->story, ElementsAre("start 0", "next 1", "nested 16", "until 20", "other 23", "real 30",
                                         "Next captured 32"));
}

TEST_F(RoutineTest, WhatStopsARoutineAlsoFreesIt) {
  using Action = std::function<void(Runner&, RoutineHandle)>;
  // The number is the count after three frames. A routine stopped at once keeps its first 1,
  // Destroy lets one more frame through, and disabling the owner stops nothing: 1 + 3 = 4.
  const std::vector<std::tuple<std::string, Action, int>> cases{
      {"stop", [](Runner&, RoutineHandle handle) { handle.Stop(); }, 1},
      {"stop all", [](Runner& r, RoutineHandle) { StopRoutines(r); }, 1},
      {"off and on",
       [](Runner& r, RoutineHandle) { r.object().SetActive(false), r.object().SetActive(true); }, 1},
      {"destroy", [](Runner& r, RoutineHandle) { Destroy(r); }, 2},
      {"disable", [](Runner& r, RoutineHandle) { r.SetEnabled(false); }, 4},
  };
  for (const auto& [name, act, expected] : cases) {
    const Ref<Runner> owner = CreateObject(name)->AddComponent<Runner>();
    const auto counter = std::make_shared<int>();
    const RoutineHandle handle = StartRoutine(*owner, [=]() -> Routine { co_await owner->Count(counter); });
    act(*owner, handle);
    Frames(3);
    EXPECT_EQ(*counter, expected) << name;
    EXPECT_EQ(handle.running(), expected == 4) << name;
    // The routine's closure holds the other references to the counter, so being down to one shows
    // that it was freed.
    EXPECT_EQ(counter.use_count() > 1, handle.running()) << name;
  }
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrFail) {
  StartRoutine(*runner, [this]() -> Routine {
    co_await NextFrame();
    // Stopping from inside takes effect at the next wait, so the words in between are still noted.
    StopRoutines(*runner);
    runner->Note("last words");
    co_await NextFrame();
    runner->Note("never");
  });
  Frames(3);
  StartRoutine(*runner, [this]() -> Routine {
    // The nested routine's error passes through `co_await` and ends this one too.
    co_await runner->Say("a curse too long for a short string", 0);
    runner->Note("never");
  });
  Frames(3);
  runner->object().SetActive(false);
  EXPECT_FALSE(StartRoutine(*runner, runner->Say("never", 0)).running());
  EXPECT_THAT(runner->story, ElementsAre("last words 1"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("on Runner: a curse"), HasSubstr("inactive")));
}

}  // namespace
}  // namespace engine
