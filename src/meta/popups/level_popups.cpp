#include "meta/popups/level_popups.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void KY_LevelUpPop::Describe(engine::Type<KY_LevelUpPop>& type) {}  // PENDING
void KY_LevelUpPop::OnCreate() {}                                   // PENDING
void KY_LevelUpPop::OnDestroy() {}                                  // PENDING
void KY_LevelUpPop::Setup(int level) {}                             // PENDING
void KY_LevelUpPop::OnClickExit() {}                                // PENDING
void KY_LevelUpPop::Ani_EndAni() {}                                 // PENDING
void KY_NextLevel::Describe(engine::Type<KY_NextLevel>& type) {}    // PENDING
void KY_NextLevel::OnCreate() {}                                    // PENDING
void KY_NextLevel::OnDestroy() {}                                   // PENDING
void KY_NextLevel::Setup() {}                                       // PENDING
void KY_NextLevel::OnClickExit() {}                                 // PENDING
void KY_PowerPopup::Describe(engine::Type<KY_PowerPopup>& type) {}  // PENDING
void KY_PowerPopup::OnStart() {}                                    // PENDING
void KY_PowerPopup::Show() {}                                       // PENDING
void KY_PowerPopup::OnClickExit() {}                                // PENDING
