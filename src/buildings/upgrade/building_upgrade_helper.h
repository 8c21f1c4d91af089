// The one place where an upgrade is committed: a building's step of the upgrade sequence or a hero's next
// level change the saved game in one go and save it, and then the ceremony shows what was done.
#pragma once

#include <functional>
#include <vector>

#include "data/tables/building_table.h"
#include "engine/scene/component.h"

class DragBlock;
class IslandBlock;

struct BuildingUpgradeHelper {
  using Action = std::function<void()>;
  // The tiles that a castle upgrade raises, in order. Owned by the panel that asks for the upgrade.
  using TileList = std::vector<engine::Ref<IslandBlock>>;

  // The caller has tested the rows and the coins. `action` runs once the ceremony camera has zoomed out.
  // While a ceremony runs another commit is refused, with nothing changed: both answer false then.
  static bool ConfirmUpgradeBuilding(const BuildingTarget& target, const BuildingUpgrade& upgradeRequirement,
                                     TileList& unlockedIslandThisTime, Action action);
  static bool ConfirmUpgradeHero(DragBlock& targetHero, Action action);
  // The reveal at the end of the zoom-in; `prefabID` is the template key of the new model.
  static void ShowAndCreateNewBuilding(DragBlock& oldBuilding, int targetLevel, int prefabID);
  // Raises the tiles 0.15 s apart, then runs `followUp`, which may be empty. Empties the list.
  static void SharedFollupAfterBuildingUpgrade(TileList& unlockedIslandThisTime, Action followUp);
  // What the building upgrade panel does once the tiles have risen: milestones, the barrack's wheel, the
  // tutorial's branches, the next step's panel and the experience.
  static void RunPanelFollowUp(const BuildingTarget& target);
};
