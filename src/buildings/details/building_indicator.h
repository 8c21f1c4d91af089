// Markers in the scene or on an item that show by one unlock requirement and go for good once a finish
// condition holds.
#pragma once

#include "data/vocabulary/enums.h"
#include "data/vocabulary/item_type.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

// A marker shown or hidden by one unlock requirement, and removed for good once its finish condition holds.
class BuildingIndicator : public engine::Component {
 public:
  static void Describe(engine::Type<BuildingIndicator>& type);
  void OnCreate() override;
  void OnDestroy() override;

  static void RunShowOrHideIndicator();
  void CheckAndShow();

  UnlockRequirement requirementType = UnlockRequirement::None;
  ItemType requireBuilding = ItemType::None;
  int keyStep = 0;
  bool meetRequirementToShow = true;
  UnlockRequirement finishHide = UnlockRequirement::None;
  int hideStep = 0;

  static inline engine::OrderedSet<engine::Ref<BuildingIndicator>> allIndicator;
};
