// PENDING: the scene changer.
#include "board/master/scene_changer.h"

using namespace engine;

void RV_MapManager::OnCreate() { instance = this; }                                // PENDING
void RV_MapManager::OnDestroy() {}                                                 // PENDING
void RV_MapManager::ChangeScene(std::string /*_sceneName*/) {}                     // PENDING
void RV_MapManager::ExitScene(std::string /*_sceneName*/) {}                       // PENDING
Routine RV_MapManager::ChangeSceneWait(std::string /*_sceneName*/) { co_return; }  // PENDING
Routine RV_MapManager::ExitSceneWait(std::string /*_sceneName*/) { co_return; }    // PENDING
Routine RV_MapManager::LoadMapSomething() { co_return; }                           // PENDING
