/*
 * Drives small components that act when their object is enabled, and checks what they leave
 * behind: objects switched or destroyed, animator values set, sounds started, restarts timed. The
 * fixture adds the state machine Machines/KitTest and the model Kit/Cube, and the spawned bodies
 * refer to both by name, so their names and parameters have to stay in step. A case spawns content
 * text, switches objects on or off, lets frames or seconds pass where needed and then reads the
 * result. Sound cases go through Heard, which remembers what it has reported, so a call also
 * clears the slate for the next one.
 */
#include "platform/kit/on_enable_actions.h"

#include "app/game_components.h"
#include "engine/audio/audio_source.h"
#include "engine/content_check.h"
#include "engine/render/model_renderer.h"
#include "engine/ui/image.h"
#include "services/sound/sound_handler.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Counts the enablings of its object, which a restart adds to.
class EnableCounter : public Component {
 public:
  void OnEnable() override { ++enables; }
  int enables = 0;
};

class OnEnableActionsTest : public EngineTest {
 protected:
  // Content text names a component by its type, so EnableCounter has to be registered before a
  // case can spawn it.
  OnEnableActionsTest() {
    MountGameAssets();
    RegisterComponents<EnableCounter>();
    // Popped has no way out, so a trigger that fired can still be seen in CurrentState however
    // many frames follow.
    AddContent(R"(
statemachine Machines/KitTest
  bool Open
  float Speed
  trigger Pop
  state Idle
    to Popped if Pop
  state Popped
model Kit/Cube
  box size=1,1,1 bevel=0)");
    Instantiate("Prefabs/SoundHandler");
  }

  // The sounds started since the last call, by the last part of their path.
  std::vector<std::string> Heard() {
    // Keyed by play id, so the names come out in id order whatever order FindAll gives the sources
    // in.
    std::map<std::uint64_t, std::string> started;
    for (const Ref<AudioSource> source : world().FindAll<AudioSource>()) {
      // Only what a source holds at the time of the call can be seen, so a sound replaced on the
      // same source between two calls is not reported. A source with id 0 is passed over too, as
      // lastHeard_ starts there.
      if (source->playing().id <= lastHeard_) continue;
      // A source gives its sound but not the path, so the path is found by loading each known
      // sound and comparing.
      for (const std::string& path : resources().Paths(Sound::kKind)) {
        if (resources().Load<Sound>(path) == source->playing().sound) started[source->playing().id] = path;
      }
    }
    std::vector<std::string> names;
    for (const auto& [id, path] : started) {
      // Ids ascend here, so the highest one reported is what remains after the loop. With nothing
      // new the mark stays where it was.
      lastHeard_ = id;
      // UI/Gain_Item becomes Gain_Item. Without a slash, rfind gives npos, and npos + 1 wraps to
      // 0, which keeps the whole path.
      names.push_back(path.substr(path.rfind('/') + 1));
    }
    return names;
  }

  // Whether the object at that path below the root is there and active.
  static std::string State(const Ref<Object>& root, std::string_view path) {
    // A path that matches nothing also reads as gone, so the paths in a case must agree with its
    // spawned text.
    const Ref<Object> found = root->Find(path);
    return !found ? "gone" : found->activeSelf() ? "on" : "off";
  }

 private:
  std::uint64_t lastHeard_ = 0;
};

// Each case starts from the opposite of what it expects, so a component that did nothing would
// fail: A and B are inactive before "on on", and Target exists before "gone". The list A,none,B
// has a hole in the middle, and B must still be switched off after it.
TEST_F(OnEnableActionsTest, EachMemberActsWhenItsObjectIsCreatedOrEnabled) {
  const struct {
    const char* member;
    const char* body;  // the component sits on Actor, inactive until the case switches it on
    // Gives the outcome as text, so that one table can hold cases on activity, rendering, colour
    // and animator state.
    std::function<std::string(const Ref<Object>& root)> seen;
    const char* expected;
  } cases[] = {
      {"SuperAwakeDisable", "  object Actor active=false\n    SuperAwakeDisable",
       [](const Ref<Object>& root) { return State(root, "Actor"); }, "off"},
      {"SuperAwakeDisableMeshRenderer",
       "  object Actor active=false\n    ModelRenderer model=Kit/Cube\n    SuperAwakeDisableMeshRenderer",
       [](const Ref<Object>& root) {
         return std::string(root->Find("Actor")->GetComponent<ModelRenderer>()->enabled() ? "drawn"
                                                                                          : "hidden");
       },
       "hidden"},
      {"SuperAwakeTransparentImage",
       "  object Actor active=false\n    Image color=#ff8000\n    SuperAwakeTransparentImage",
       [](const Ref<Object>& root) {
         // All four channels must be zero, not the alpha alone, so the orange of the spawned image
         // has to go as well.
         return std::string(root->Find("Actor")->GetComponent<Image>()->color == Color(0, 0, 0, 0) ? "clear"
                                                                                                   : "seen");
       },
       "clear"},
      {"SuperOnEnableDestroy",
       "  object Target\n  object Actor active=false\n    SuperOnEnableDestroy objectHere=Target",
       [](const Ref<Object>& root) { return State(root, "Target"); }, "gone"},
      {"SuperOnEnableDisableObject",
       "  object A\n  object B\n  object Actor active=false\n    SuperOnEnableDisableObject obj=A,none,B",
       [](const Ref<Object>& root) { return State(root, "A") + ' ' + State(root, "B"); }, "off off"},
      {"SuperOnEnableEnableObject",
       "  object A active=false\n  object B active=false\n  object Actor active=false\n"
       "    SuperOnEnableEnableObject obj=A,B",
       [](const Ref<Object>& root) { return State(root, "A") + ' ' + State(root, "B"); }, "on on"},
      {"SuperAnimatorSetFloat",
       "  Animator machine=Machines/KitTest\n  object Actor active=false\n"
       "    SuperAnimatorSetFloat animatorHere=/ name=Speed setFloat=2.5",
       [](const Ref<Object>& root) {
         return Format("{}", root->GetComponent<Animator>()->GetFloat("Speed"));
       },
       "2.5"},
      {"SuperAnimatorTrigger",
       "  Animator machine=Machines/KitTest\n  object Actor active=false\n"
       "    SuperAnimatorTrigger animatorHere=/ triggerString=Pop",
       [](const Ref<Object>& root) { return std::string(root->GetComponent<Animator>()->CurrentState()); },
       "Popped"},
  };
  for (const auto& [member, body, seen, expected] : cases) {
    SCOPED_TRACE(member);
    const Ref<Object> root = Spawn(body);
    root->Find("Actor")->SetActive(true);
    // Reading after a few frames lets a component act at once or slightly later and still pass.
    Frames();
    EXPECT_EQ(seen(root), expected);
  }
}

TEST_F(OnEnableActionsTest, AnAnimatorBoolFollowsTheComponentAndAFloatIsSetAtEveryEnable) {
  const Ref<Object> root = Spawn(R"(
  Animator machine=Machines/KitTest
  object Door active=false
    SuperAnimatorTrueFalse animatorHere=/ triggerString=Open
  object Dial active=false
    SuperAnimatorSetFloat animatorHere=/ name=Speed setFloat=3)");
  const Ref<Animator> animator = root->GetComponent<Animator>();
  // No frame passes between the switch and the check, so the bool has to change within SetActive
  // itself, both on and off.
  root->Find("Door")->SetActive(true);
  EXPECT_TRUE(animator->GetBool("Open"));
  root->Find("Door")->SetActive(false);
  EXPECT_FALSE(animator->GetBool("Open"));

  for (int enable = 0; enable < 2; ++enable) {
    // Without this reset the 3 written in the first round would still be there in the second, and
    // the second enable would prove nothing.
    animator->SetFloat("Speed", 0);
    root->Find("Dial")->SetActive(true);
    root->Find("Dial")->SetActive(false);
    EXPECT_EQ(animator->GetFloat("Speed"), 3) << enable;
  }
}

TEST_F(OnEnableActionsTest, ASoundPlaysAtTheFirstEnableOnlyButAtEveryAnimationEvent) {
  const Ref<Object> once = Spawn("  SuperPlaySound clipName=Merge/Coin_Get volume=0.5");
  EXPECT_THAT(Heard(), ElementsAre("Coin_Get"));
  for (int again = 0; again < 2; ++again) {
    once->SetActive(false);
    once->SetActive(true);
    Seconds(0.2f);
  }
  // The first sound was consumed by the call above, so an empty list means that neither of the two
  // further enables started one.
  EXPECT_THAT(Heard(), testing::IsEmpty());

  const Ref<SuperPlaySound> every =
      Spawn("  SuperPlaySound clipName=Merge/Coin_Get onceOnly=false")->GetComponent<SuperPlaySound>();
  Seconds(0.2f);
  every->object().SetActive(false);
  every->object().SetActive(true);
  // One sound from the spawn and one from the enable after it.
  EXPECT_THAT(Heard(), ElementsAre("Coin_Get", "Coin_Get"));

  // From a clip's events: each one plays, by its name unless a clip is set.
  const Ref<SuperPlaySound> events = once->GetComponent<SuperPlaySound>();
  for (const char* name : {"UI/Gain_Notice", "UI/Gain_Item", "UI/Gain_Notice"}) {
    events->__AnimationPlaySound(name);
    Seconds(0.2f);
  }
  EXPECT_THAT(Heard(), ElementsAre("Gain_Notice", "Gain_Item", "Gain_Notice"));
  // One play from the first enable and three from the events make 4; the two silent enables added
  // nothing.
  EXPECT_EQ(events->count, 4);
  // With both fields set, the clip wins over the name at an enable too.
  Spawn("  SuperPlaySound clip=Sound/UI/Gain_Item clipName=Merge/Coin_Get");
  EXPECT_THAT(Heard(), ElementsAre("Gain_Item"));
}

TEST_F(OnEnableActionsTest, TheObjectRestartsOnceAfterTheDelayAndADisableCallsTheRestartOff) {
  const Ref<Object> actor = Spawn("  EnableCounter\n  SuperDelayDisableAndEnable delayTimeHere=1");
  const Ref<EnableCounter> counter = actor->GetComponent<EnableCounter>();
  // The spawn counts as the first enable, so 1 at 0.9 s means no restart yet. The next 0.2 s cross
  // the delay of 1 s.
  Seconds(0.9f);
  EXPECT_EQ(counter->enables, 1);
  Seconds(0.2f);
  EXPECT_EQ(counter->enables, 2) << "restarted at 1 s";
  Seconds(3);
  EXPECT_EQ(counter->enables, 2) << "and only once";

  // Hidden before its restart, it stays hidden; shown again, it restarts a delay later.
  actor->SetActive(false);
  actor->SetActive(true);
  Seconds(0.5f);
  actor->SetActive(false);
  // This ends 1.5 s after the object was shown, past the delay, so a restart still pending would
  // have switched it back on.
  Seconds(1);
  EXPECT_FALSE(actor->activeSelf());
  actor->SetActive(true);
  Seconds(0.9f);
  // Two enables from before, plus the two made by hand since, give 4; the restart then makes it 5.
  EXPECT_EQ(counter->enables, 4);
  Seconds(0.2f);
  EXPECT_EQ(counter->enables, 5);
}

TEST_F(OnEnableActionsTest, AFallenObjectIsDestroyedAMomentAfterItIsEnabled) {
  const struct {
    const char* fields;
    float y;
    bool destroyed;
  } cases[] = {
      {"less=true", -0.5f, true}, {"less=true", 0.5f, false},   {"more=true", 0.5f, true},
      {"equal=true", 0, true},    {"equal=true", 0.01f, false}, {"", -5, false},
  };
  for (const auto& [fields, y, destroyed] : cases) {
    const Ref<Object> piece = Spawn(Format("  TransformPositionYDestroy height=0 {}", fields));
    // The piece is moved only after it was enabled, so the component has to read the height later
    // than that. The check below makes sure that the piece outlived the enabling itself.
    piece->transform().SetPosition({0, y, 0});
    EXPECT_TRUE(piece);
    Frames(2);
    // With no flag set even -5 leaves the piece alone, and equal=true spares one that is off by
    // 0.01.
    EXPECT_EQ(!piece, destroyed) << fields << " at " << y;
  }
}

TEST_F(OnEnableActionsTest, TheContentCheckFindsWhatAMemberNeedsAndLacks) {
  AddContent(R"(
template Kit/Faulty
  Animator machine=Machines/KitTest
  object A
    SuperOnEnableDestroy
  object B
    SuperOnEnableEnableObject obj=none
  object C
    SuperAnimatorSetFloat animatorHere=/ name=Open
  object D
    SuperAnimatorTrigger triggerString=Pop
  object E
    SuperAwakeDisableMeshRenderer
  object F
    SuperPlaySound clipName=No/Such
  object Fine
    SuperOnEnableDisableObject obj=none
    SuperPlaySound
    SuperAnimatorTrueFalse animatorHere=/ triggerString=Open)");
  // One fault each for A to F, and a seventh would fail the match, so everything under Fine must
  // pass. A hole in the list is a fault for SuperOnEnableEnableObject but not for
  // SuperOnEnableDisableObject. C is reported because Open exists but is a bool.
  EXPECT_THAT(CheckContent(),
              UnorderedElementsAre(HasSubstr("`objectHere` is not set"), HasSubstr("`obj` 0 is not set"),
                                   HasSubstr("has no float `Open`"), HasSubstr("`animatorHere` is not set"),
                                   HasSubstr("no ModelRenderer"), HasSubstr("no sound `No/Such`")));
}

}  // namespace
