#include "board/master/scene_changer.h"

#include "services/notices/loading_covers.h"

using namespace engine;

namespace {

constexpr float kBuiltProgress = 0.9f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kCoverSeconds = 50;

// Maps that set themselves up as they open.
bool NeedsMapSetUp(std::string_view sceneName) { return sceneName != "400001" && sceneName != "000001"; }

// Holds the new scene back until it is built, lets it settle, then lets it replace the current one. Ends
// early when the load fails, which the engine has logged.
Routine ActivateWhenBuilt(std::shared_ptr<SceneLoad> load) {
  load->allowActivation = false;
  while (load->progress < kBuiltProgress) {
    if (load->done) co_return;
    co_await NextFrame();
  }
  co_await WaitSeconds(kSettleSeconds);
  load->allowActivation = true;
  co_await load;
}

}  // namespace

void RV_MapManager::OnCreate() { instance = this; }

void RV_MapManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void RV_MapManager::ChangeScene(std::string _sceneName) {
  if (isChanging()) return;
  loading_ = StartRoutine(*this, ChangeSceneWait(std::move(_sceneName)));
}

void RV_MapManager::ExitScene(std::string _sceneName) {
  if (isChanging()) return;
  loading_ = StartRoutine(*this, ExitSceneWait(std::move(_sceneName)));
}

// The engine keeps what it has built for the whole run, so a change leaves nothing to release.
Routine RV_MapManager::ChangeSceneWait(std::string _sceneName) {
  co_await NextFrame();
  Routine activation = ActivateWhenBuilt(world().LoadSceneAsync(std::move(_sceneName)));
  co_await std::move(activation);
}

Routine RV_MapManager::ExitSceneWait(std::string _sceneName) {
  co_await NextFrame();
  if (const Ref<QN_BlockLoading> cover = QN_BlockLoading::instance)
    cover->OpenLoadingAutoClose(kCoverSeconds);
  const std::shared_ptr<SceneLoad> load = world().LoadSceneAsync(_sceneName);
  Routine activation = ActivateWhenBuilt(load);
  co_await std::move(activation);
  if (load->progress < 1) co_return;
  if (NeedsMapSetUp(_sceneName)) {
    Routine setUp = LoadMapSomething();
    co_await std::move(setUp);
  }
  // The cover of the scene that has just opened.
  if (const Ref<QN_BlockLoading> cover = QN_BlockLoading::instance) cover->CloseLoading();
}

Routine RV_MapManager::LoadMapSomething() { co_await NextFrame(); }
