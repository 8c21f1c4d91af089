/*
 * Tests the components that react when a visitor enters or leaves a trigger volume. SpawnVolume
 * builds a volume with the member under test, two objects it may switch and a visitor outside;
 * Enter and Leave move the visitor, and State sums up the outcome as one line to compare.
 * BoolPulseTest adds a frame-by-frame run that plays a script and notes when a bool rises.
 * SpawnVolume has to come first, as the other helpers work on the root and visitor it stores, and
 * each call replaces the volume before.
 */
#include "platform/kit/trigger_behaviours.h"

#include <cmath>

#include "app/game_components.h"
#include "engine/content_check.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Counts the showings of its object.
class ShowCounter : public Component {
 public:
  void OnEnable() override { ++enables; }
  int enables = 0;
};

class TriggerBehavioursTest : public EngineTest {
 protected:
  TriggerBehavioursTest() {
    RegisterGameComponents();
    // Pop leads from Idle to Popped, which has no way back, so State shows a trigger that fired
    // even after the visitor has left. Open leads nowhere and is read from the animator itself.
    AddContent(R"(
statemachine Machines/KitTrigger
  bool Open
  trigger Pop
  state Idle
    to Popped if Pop
  state Popped)");
  }

  // A volume with the member, the objects A and B that it may name, and a visitor that waits outside.
  Ref<Object> SpawnVolume(std::string_view member, std::string_view visitor = "Visitor tag=Player",
                          std::string_view a = "") {
    // The last case's visitor would call on this volume.
    if (root_) {
      Destroy(root_);
      Frames();
    }
    root_ = Spawn(Format(R"(
  Animator machine=Machines/KitTrigger
  object A {}
  object B
  object Volume
    BoxCollider isTrigger=true
    {}
  object {} position=5,0,0
    SphereCollider radius=0.1)",
                         a, member, visitor));
    Frames();
    // The visitor's name changes with the case, so it is found as the last child; it has to stay
    // last in the content.
    visitor_ = root_->children().back().get();
    return root_;
  }
  // The frames it takes for the contact and then for the state machine to take it.
  void Enter() {
    visitor_->transform().SetPosition({0, 0, 0});
    Frames(2);
  }
  void Leave() {
    visitor_->transform().SetPosition({5, 0, 0});
    Frames(2);
  }
  // What the volume has done so far.
  std::string State() const {
    // Gives for example "A:on B:off Volume:on Idle": each object's own active flag, or gone, then
    // the state of the machine.
    std::string state;
    for (const char* name : {"A", "B", "Volume"}) {
      const Ref<Object> found = root_->Find(name);
      state += Format("{}:{} ", name, !found ? "gone" : found->activeSelf() ? "on" : "off");
    }
    return state + std::string(root_->GetComponent<Animator>()->CurrentState());
  }
  Ref<Animator> animator() const { return root_->GetComponent<Animator>(); }

  Ref<Object> root_;
  Ref<Object> visitor_;
};

TEST_F(TriggerBehavioursTest, EachMemberReactsToItsOwnVisitorsOnly) {
  // In the first four cases A has no line of its own and yet starts off, because the member
  // switches it; later ones that need A off say active=false. Only the repeatable switch undoes
  // its work when the visitor leaves.
  const struct {
    const char* member;
    const char* visitor;
    const char* a;  // A's own line
    const char* started;
    const char* entered;
    const char* left;
  } cases[] = {
      {"AutoEnableAndDisableObjectWhenEnter AutoEnableObject=A AutoDisableObject=B", "Visitor tag=Player", "",
       "A:off B:on Volume:on Idle", "A:on B:off Volume:on Idle", "A:on B:off Volume:on Idle"},
      {"AutoEnableAndDisableRepeatable AutoEnableObject=A AutoDisableObject=B", "Visitor tag=Player", "",
       "A:off B:on Volume:on Idle", "A:on B:off Volume:on Idle", "A:off B:on Volume:on Idle"},
      {"SuperFunGenerator1 AutoEnableObject=A AutoDisableObject=B", "GunBullet", "",
       "A:off B:on Volume:on Idle", "A:on B:off Volume:on Idle", "A:on B:off Volume:on Idle"},
      {"SuperFunGenerator1 AutoEnableObject=A", "Sword tag=Weapon", "", "A:off B:on Volume:on Idle",
       "A:on B:on Volume:on Idle", "A:on B:on Volume:on Idle"},
      {"SuperOnTriggerDisable3D disable=A", "Ghost tag=RecordPlayer", "", "A:on B:on Volume:on Idle",
       "A:off B:on Volume:on Idle", "A:off B:on Volume:on Idle"},
      {"SuperOnEnableTrigger objectHere=A", "Visitor tag=Player", "active=false", "A:off B:on Volume:on Idle",
       "A:on B:on Volume:on Idle", "A:on B:on Volume:on Idle"},
      {"SuperOnTriggerDestroy objectHere=A", "Ghost tag=RecordPlayer", "", "A:on B:on Volume:on Idle",
       "A:gone B:on Volume:on Idle", "A:gone B:on Volume:on Idle"},
      {"SuperOnTriggerEnableDisable enable=A disable=B destroyTime=0", "Visitor tag=Player", "active=false",
       "A:off B:on Volume:on Idle", "A:on B:off Volume:on Idle", "A:on B:off Volume:on Idle"},
      {"SuperOnTriggerSetTrigger animatorHere=/ triggerName=Pop", "Visitor tag=Player", "",
       "A:on B:on Volume:on Idle", "A:on B:on Volume:on Popped", "A:on B:on Volume:on Popped"},
      {"SuperOnTriggerSetTrigger animatorHere=/ triggerName=Pop tag=Crate", "Box tag=Crate", "",
       "A:on B:on Volume:on Idle", "A:on B:on Volume:on Popped", "A:on B:on Volume:on Popped"},
  };
  for (const auto& [member, visitor, a, started, entered, left] : cases) {
    SCOPED_TRACE(Format("{} met by {}", member, visitor));
    SpawnVolume(member, visitor, a);
    EXPECT_EQ(State(), started);
    Enter();
    EXPECT_EQ(State(), entered);
    Leave();
    EXPECT_EQ(State(), left);

    // An enemy, or a weapon for those that wait for a player, leaves every member as it started.
    for (const char* stranger : {"Raider tag=Enemy", "Blade tag=Weapon"}) {
      // A weapon is a proper visitor for this one, as its Sword case shows.
      if (std::string_view(member).starts_with("SuperFunGenerator1") &&
          std::string_view(stranger).ends_with("Weapon"))
        continue;
      SpawnVolume(member, stranger, a);
      Enter();
      EXPECT_EQ(State(), started) << stranger;
    }
  }
}

TEST_F(TriggerBehavioursTest, EachPlayerWhoEntersRestartsTheRepeatableSwitchsObject) {
  RegisterComponents<ShowCounter>();
  // The line break puts ShowCounter on a line below object A, as one of its components.
  SpawnVolume("AutoEnableAndDisableRepeatable AutoEnableObject=A AutoDisableObject=B", "Visitor tag=Player",
              "\n    ShowCounter");
  const Ref<Object> second =
      Spawn("  object Second tag=Player position=5,0,0\n    SphereCollider radius=0.1");
  const Ref<ShowCounter> counter = root_->Find("A")->GetComponent<ShowCounter>();
  Enter();
  // Taken after the first entry, so that spawning and the first showing do not count.
  const int enables = counter->enables;
  second->children().front()->transform().SetPosition({0, 0, 0});
  Frames(2);
  EXPECT_EQ(counter->enables, enables + 1) << "restarted though it was showing";
  EXPECT_EQ(State(), "A:on B:off Volume:on Idle");
}

TEST_F(TriggerBehavioursTest, TheOnceOnlySwitchFiresOnceAndRemovesItsVolumeLater) {
  SpawnVolume("SuperOnTriggerEnableDisable enable=A disable=B", "Visitor tag=Player", "active=false");
  Enter();
  EXPECT_EQ(State(), "A:on B:off Volume:on Idle");
  // Put back by hand, so that a second firing would show in State.
  root_->Find("A")->SetActive(false);
  root_->Find("B")->SetActive(true);
  Leave();
  Frames(60);
  Enter();
  EXPECT_EQ(State(), "A:off B:on Volume:on Idle");
  // Two for each of the three moves and the 60 between: 2 + 2 + 60 + 2. The loop gives up at 1000
  // if the volume never goes.
  int frames = 66;  // since the frame of the first entry
  for (; root_->Find("Volume") && frames < 1000; ++frames) Frames();
  EXPECT_NEAR(frames * kStep, 3.5f, 2 * kStep);
}

// The times, in tenths of a second from the visitor's first entry, at which the bool turned true, for a
// script of entries, exits, pauses and resumes at given tenths.
class BoolPulseTest : public TriggerBehavioursTest {
 protected:
  std::vector<int> Rises(float cdTime, int tenths, const std::map<int, std::function<void()>>& script,
                         std::string_view fields = "") {
    SpawnVolume(Format("SuperOnTriggerSetBool animatorHere=/ boolName=Open CDTime={} {}", cdTime, fields));
    // Each run has a new volume, so pulse is set again and afterwards refers to the latest run.
    pulse = root_->Find("Volume")->GetComponent<SuperOnTriggerSetBool>();
    std::vector<int> rises;
    bool was = false;
    const int frames = tenths * 6;
    // Six frames make a tenth of a second. A step runs before its frame, and rounding to tenths
    // absorbs the frame or two that contact and pulse take: a rise seen at frame 121 is noted as
    // 20.
    for (int frame = 0; frame <= frames; ++frame) {
      if (frame % 6 == 0) {
        if (const auto step = script.find(frame / 6); step != script.end()) step->second();
      }
      Frames();
      const bool is = animator()->GetBool("Open");
      // Only the change from false to true counts, so a bool that stays true gives one entry.
      if (is && !was) rises.push_back(static_cast<int>(std::lround(frame / 6.0)));
      was = is;
    }
    return rises;
  }
  // Reads visitor_ when the step runs, since the script is built before Rises spawns the visitor.
  std::function<void()> In() {
    return [this] { visitor_->transform().SetPosition({0, 0, 0}); };
  }
  std::function<void()> Out() {
    return [this] { visitor_->transform().SetPosition({5, 0, 0}); };
  }

  Ref<SuperOnTriggerSetBool> pulse;
};

TEST_F(BoolPulseTest, ACooldownPulsesWhileTheVisitorStaysAndOnlyOnceAChain) {
  // Two seconds are 20 tenths, so a visitor who stays gives pulses at 0, 20 and 40.
  EXPECT_THAT(Rises(2, 50, {{0, In()}}), ElementsAre(0, 20, 40));
  // Leaving and coming back within the cooldown starts no second round of pulses.
  EXPECT_THAT(Rises(2, 50, {{0, In()}, {5, Out()}, {10, In()}}), ElementsAre(0, 20, 40));
  // Leaving ends the pulses.
  EXPECT_THAT(Rises(2, 50, {{0, In()}, {25, Out()}}), ElementsAre(0, 20));
}

TEST_F(BoolPulseTest, MinusOnePulsesOnceForLifeAndZeroHoldsTheBoolWhileInside) {
  EXPECT_THAT(Rises(-1, 30, {{0, In()}, {5, Out()}, {10, In()}}), ElementsAre(0));
  EXPECT_EQ(pulse->count, 1);
  // A count that content carries in is a pulse already given.
  EXPECT_THAT(Rises(-1, 10, {{0, In()}}, "count=1"), testing::IsEmpty());

  std::vector<bool> held;
  // With a cooldown of 0 the bool is sampled at 10, during the stay, and the exit at 15 lets it
  // drop before the run ends at 20.
  Rises(0, 20, {{0, In()}, {10, [&] { held.push_back(animator()->GetBool("Open")); }}, {15, Out()}});
  EXPECT_THAT(held, ElementsAre(true));
  EXPECT_FALSE(animator()->GetBool("Open"));
}

TEST_F(BoolPulseTest, APauseHoldsTheCooldownAndASecondPauseIsIgnored) {
  // Captures this and not pulse, which Rises sets only after the script is built.
  const auto pause = [this] { pulse->PauseFunction(); };
  const auto resume = [this] { pulse->ResumeFunction(); };
  // The pause from 10 to 40 lasts 30 tenths, so the pulse due at 20 moves to 50. A second pause
  // that restarted the hold at 15 would leave 25 tenths, and a pulse at 45.
  EXPECT_THAT(Rises(2, 60, {{0, In()}, {10, pause}, {40, resume}}), ElementsAre(0, 50));
  EXPECT_THAT(Rises(2, 60, {{0, In()}, {10, pause}, {15, pause}, {40, resume}}), ElementsAre(0, 50));
  // Nothing pulses while paused, even for a visitor who comes back.
  EXPECT_THAT(Rises(2, 60, {{0, In()}, {5, Out()}, {10, pause}, {30, In()}, {45, resume}}),
              ElementsAre(0, 55));
}

TEST_F(TriggerBehavioursTest, TheContentCheckFindsWhatAMemberNeedsAndLacks) {
  AddContent(R"(
template Kit/FaultyVolumes
  Animator machine=Machines/KitTrigger
  object A
    AutoEnableAndDisableRepeatable AutoEnableObject=A
  object B
    AutoEnableAndDisableObjectWhenEnter
  object C
    SuperOnTriggerDestroy
  object D
    SuperOnTriggerSetBool animatorHere=/ boolName=Pop
  object E
    SuperOnTriggerSetTrigger triggerName=Pop
  object Fine
    AutoEnableAndDisableObjectWhenEnter AutoDisableObject=A
    SuperOnTriggerSetTrigger animatorHere=/ triggerName=Pop)");
  // One finding for each of A to E in turn. Pop is a trigger in the machine, so it does not pass
  // as a bool. AutoEnableAndDisableObjectWhenEnter is content with one of its two objects, as in
  // Fine, while the repeatable one in A needs both.
  EXPECT_THAT(CheckContent(),
              UnorderedElementsAre(HasSubstr("`AutoDisableObject` is not set"), HasSubstr("neither"),
                                   HasSubstr("`objectHere` is not set"), HasSubstr("has no bool `Pop`"),
                                   HasSubstr("`animatorHere` is not set")));
}

}  // namespace
