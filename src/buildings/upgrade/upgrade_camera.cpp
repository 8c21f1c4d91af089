#include "buildings/upgrade/upgrade_camera.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void UpgradeCamera::Describe(engine::Type<UpgradeCamera>& type) {}                               // PENDING
void UpgradeCamera::OnCreate() {}                                                                // PENDING
void UpgradeCamera::OnDestroy() {}                                                               // PENDING
UpgradeCamera& UpgradeCamera::GetInstance(Action action) { throw std::logic_error("pending"); }  // PENDING
void UpgradeCamera::ZoomIn(DragBlock& oldBuilding, Action callback) {}                           // PENDING
void UpgradeCamera::ZoomInHero(DragBlock& heroBlock, int targetLevel) {}                         // PENDING
void UpgradeCamera::ZoomOut() {}                                                                 // PENDING
