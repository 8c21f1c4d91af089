// Loads the next scene in the background and switches to it when it is ready. Lives on the persistent root.
#pragma once

#include <string>

#include "engine/animation/routine.h"
#include "engine/scene/component.h"

class RV_MapManager : public engine::Component {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  // A change asked for while one is loading is ignored.
  void ChangeScene(std::string _sceneName);
  void ExitScene(std::string _sceneName);
  bool isChanging() const { return loading_.running(); }

  static inline engine::Ref<RV_MapManager> instance;

 private:
  engine::Routine ChangeSceneWait(std::string _sceneName);
  engine::Routine ExitSceneWait(std::string _sceneName);
  engine::Routine LoadMapSomething();

  engine::RoutineHandle loading_;
};
