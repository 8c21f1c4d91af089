/*
 * Compares the player's progress with the thresholds set on each marker, and shows, hides or
 * destroys the marker accordingly. Markers enter a shared set when created and leave it when
 * destroyed, so a static pass can reach them even while they are hidden. They do not watch the
 * progress themselves: a change shows only once a check is run from outside.
 */
#include "buildings/details/building_indicator.h"

#include <optional>

#include "board/islands/island_sets.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Tiles that merges have raised beyond the first islands.
int TilesBeyondTheFirst() {
  const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
  // With no island board present nothing is subtracted, and the count is the profile's whole
  // number of tiles.
  const int first = islands ? static_cast<int>(islands->initialIslands.size()) : 0;
  return SaveDataManager::GetProfile().unlockedTiles - first;
}

}  // namespace

void BuildingIndicator::Describe(Type<BuildingIndicator>& type) {
  type.Field("requirementType", &BuildingIndicator::requirementType)
      .Field("requireBuilding", &BuildingIndicator::requireBuilding)
      .Field("keyStep", &BuildingIndicator::keyStep)
      .Field("meetRequirementToShow", &BuildingIndicator::meetRequirementToShow)
      .Field("finishHide", &BuildingIndicator::finishHide)
      .Field("hideStep", &BuildingIndicator::hideStep)
      .Operation("CheckAndShow", &BuildingIndicator::CheckAndShow);
}

void BuildingIndicator::OnCreate() { allIndicator.insert(this); }

void BuildingIndicator::OnDestroy() { allIndicator.erase(this); }

void BuildingIndicator::RunShowOrHideIndicator() {
  // A marker that is done is destroyed at the end of the frame, so the set holds still meanwhile.
  for (const Ref<BuildingIndicator>& marker : allIndicator) {
    if (marker) marker->CheckAndShow();
  }
}

void BuildingIndicator::CheckAndShow() {
  // The finish condition is tested first, so a finished marker goes whatever its show rule says. A
  // kind without a case here never finishes the marker.
  const bool finished = [this] {
    switch (finishHide) {
      case UnlockRequirement::UnlockTile: return TilesBeyondTheFirst() >= hideStep;
      case UnlockRequirement::IntroStep: return UserProfile::GetIntroStep() >= hideStep;
      // Here hideStep is handed over as the id to look up, not as a threshold to reach.
      case UnlockRequirement::KillTarget: return UserProfile::CheckIfUnlockOrRelic(hideStep);
      default: return false;
    }
  }();
  if (finished) {
    // Destruction waits for the end of the frame, so the marker is hidden now.
    object().SetActive(false);
    Destroy(object());
    return;
  }

  const std::optional<int> value = [this]() -> std::optional<int> {
    switch (requirementType) {
      case UnlockRequirement::UnlockTile: return TilesBeyondTheFirst();
      case UnlockRequirement::IntroStep: return UserProfile::GetIntroStep();
      case UnlockRequirement::BuildingLevel: return UserProfile::GetBuildingLevel(requireBuilding);
      default: return std::nullopt;
    }
  }();
  // With keyStep 3 and meetRequirementToShow true, a value of 2 hides the marker and 3 shows it;
  // with the flag false it is the other way round. A requirement without a value leaves the marker
  // as it stands.
  if (value) object().SetActive((*value < keyStep) != meetRequirementToShow);
}
