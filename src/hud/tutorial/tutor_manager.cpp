#include "hud/tutorial/tutor_manager.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void GX_TutorManager::Describe(engine::Type<GX_TutorManager>& type) {}  // PENDING
void GX_TutorManager::OnCreate() {}                                     // PENDING
void GX_TutorManager::OnStart() {}                                      // PENDING
void GX_TutorManager::OnDestroy() {}                                    // PENDING
void GX_TutorManager::RunNextTutorial() {}                              // PENDING
