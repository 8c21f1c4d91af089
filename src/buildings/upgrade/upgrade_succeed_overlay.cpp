#include "buildings/upgrade/upgrade_succeed_overlay.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void Overlay_UpgradeSucceed::Describe(engine::Type<Overlay_UpgradeSucceed>& type) {}         // PENDING
void Overlay_UpgradeSucceed::OnCreate() {}                                                   // PENDING
void Overlay_UpgradeSucceed::OnDestroy() {}                                                  // PENDING
void Overlay_UpgradeSucceed::PlayShowSucceed(int itemKey, int level) {}                      // PENDING
void Overlay_UpgradeSucceed::PlayShowUnlockMilestone(int itemKey, int milestoneIslandID) {}  // PENDING
void Overlay_UpgradeSucceed::PlayFadeOutTitle() {}                                           // PENDING
void Overlay_UpgradeSucceed::OnClickRate() {}                                                // PENDING
