/*
 * Moves the game on from scene to scene in reaction to enabling, creation or a click. The staged
 * reveal carries the state: its first enabling shortens the interval to suit the device's memory,
 * and a routine then shows one object per interval. The labels are updated just before each object
 * appears.
 */
#include "platform/kit/scene_loading.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"

using namespace engine;

void SuperOnEnableLoadScene::OnEnable() {
  DelayedCall(0.25f, [name = sceneName] { world().LoadScene(name); });
}

void SuperOnEnableLoadScene::Validate() const {
  if (!resources().Has(Scene::kKind, sceneName))
    throw std::runtime_error(Format("there is no scene `{}`", sceneName));
}

void SuperEnableByTime_GameStart::Describe(Type<SuperEnableByTime_GameStart>& type) {
  type.Field("i", &SuperEnableByTime_GameStart::i)
      .Field("obj", &SuperEnableByTime_GameStart::obj)
      .Field("timeBetween", &SuperEnableByTime_GameStart::timeBetween)
      .Field("percent", &SuperEnableByTime_GameStart::percent)
      .Field("percent2", &SuperEnableByTime_GameStart::percent2);
}

void SuperEnableByTime_GameStart::OnEnable() {
  // Once for the life of the component: a second enabling would shorten the interval again and again.
  if (!scaled_) {
    scaled_ = true;
    const int megabytes = host().device().memoryMegabytes;
    // The bounds are exclusive: exactly 8000 falls to the next tier, which cuts an interval of 1 s
    // to a third of a second.
    if (megabytes > 8000) {
      timeBetween *= 0.25f;
    } else if (megabytes > 6000) {
      timeBetween /= 3;
    } else if (megabytes > 4000) {
      timeBetween *= 0.5f;
    }
  }
  StartRoutine(*this, Reveal());
}

Routine SuperEnableByTime_GameStart::Reveal() {
  // A copy, so a change to `obj` during the waits does not disturb the loop. An empty list skips
  // the loop and with it the division by its size.
  const std::vector<Ref<Object>> shown = obj;
  for (const Ref<Object>& next : shown) {
    ++i;
    if (percent2) percent2->SetText(std::to_string(i));
    // Halves go to the even neighbour.
    const float share = static_cast<float>(i) / static_cast<float>(shown.size()) * 100;
    // Of eight objects, the first gives 12.5 and reads 12%, the third gives 37.5 and reads 38%.
    if (percent) percent->SetText(std::to_string(static_cast<int>(std::nearbyint(share))) + "%");
    // An empty entry is still counted and waited for, so the percentage keeps pace with the list.
    if (next) next->SetActive(true);
    co_await WaitSeconds(timeBetween);
  }
}

void SuperIfNotEditorDestroy::OnCreate() { Destroy(object()); }

void SuperExternalLink::OnClickSuperExternalLink() { host().OpenLink(linkHere); }
