/*
 * Sets up a run, drives its frames and takes it down again. The constructor installs the host and
 * registers resource kinds and components; after that, Frame passes one time step through scene
 * loading, input, game logic, animation, navigation, contacts and destruction, in that order.
 * Layout and the host's end of frame come last, so they see the frame's final objects. Pausing,
 * focus and quitting are broadcast to components outside that sequence.
 */
#include "engine/engine.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/frame_time.h"
#include "engine/flat/sprite.h"
#include "engine/host/host.h"
#include "engine/host/house_video.h"
#include "engine/input/input.h"
#include "engine/input/picking.h"
#include "engine/model/model.h"
#include "engine/navigation/path_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/contacts.h"
#include "engine/physics/physics.h"
#include "engine/render/rendering.h"
#include "engine/scene/world.h"
#include "engine/ui/interface.h"
#include "engine/ui/pointer_events.h"

namespace engine {
namespace {

// No failure leaves a step of the frame, and what appears in one has started before the next sees it.
template <class Work>
void Step(std::string_view name, const Work& work) {
  Guarded(name, work);
  world().StartNewComponents();
}

}  // namespace

Engine::Engine(Host& runHost) {
  SetHost(runHost);
  resources().RegisterKind<Template>();
  resources().RegisterKind<Scene>();
  resources().RegisterKind<Model>();
  resources().RegisterKind<Sprite>();
  RegisterAudio();
  RegisterRendering();
  RegisterPhysics();
  RegisterNavigation();
  RegisterTouchControls();
  RegisterAnimation();
  RegisterComponents<ParticleSystem>();
  RegisterInterface();
  RegisterComponents<HouseVideo>();
}

Engine::~Engine() {
  // Objects go first, while the run state they may use still exists. Preferences are saved next,
  // so changes made during destruction are kept. EndRun comes last, because a RunState touched
  // after it would be created anew and left behind.
  world().DestroyEverything();
  host().preferences().Save();
  EndRun();
}

void Engine::Frame(float realSeconds) {
  frameTime().Advance(realSeconds);
  // Read after Advance, so that every step below shares this frame's delta; input takes the real
  // seconds instead.
  const float dt = frameTime().delta;
  Step("changing the scene", [] { world().AdvanceSceneLoad(); });
  input().BeginFrame(realSeconds);
  Step("the pointer", [] { DispatchPointer(); });
  Step("the frame", [dt] { world().RunFrame(dt); });
  Step("animation", [dt] { StepAnimation(dt); });
  Step("navigation", [dt] { navigation().Update(dt); });
  Step("contacts", [] { contacts().Update(); });
  Step("the late frame", [dt] { world().RunLateFrame(dt); });
  // Doomed objects last through the late frame and are gone before layout.
  Step("destruction", [] { world().DestroyDoomed(); });
  // Guarded rather than Step, so no new components are started from here on.
  Guarded("layout", [] { LayOutInterface(); });
  Guarded("the host", [] { host().EndFrame(); });
}

void Engine::SetPaused(bool paused) {
  world().Broadcast([paused](Component& component) { component.OnPause(paused); });
  host().EndFrame();
}

void Engine::SetFocused(bool focused) {
  // Done before the broadcast, so components hear of the lost focus with the touches already
  // cancelled.
  if (!focused) input().CancelTouches();
  world().Broadcast([focused](Component& component) { component.OnFocus(focused); });
}

void Engine::Quit() {
  world().Broadcast([](Component& component) { component.OnQuit(); });
  host().EndFrame();
}

}  // namespace engine
