#include "buildings/details/building_indicator.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void BuildingIndicator::Describe(engine::Type<BuildingIndicator>& type) {}  // PENDING
void BuildingIndicator::OnCreate() {}                                       // PENDING
void BuildingIndicator::OnDestroy() {}                                      // PENDING
void BuildingIndicator::RunShowOrHideIndicator() {}                         // PENDING
void BuildingIndicator::CheckAndShow() {}                                   // PENDING
