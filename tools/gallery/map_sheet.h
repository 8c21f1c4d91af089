// A contact sheet of the battle maps: each as the battle camera sees it, but far enough off to take in the
// whole grid, with its name, so that one can see at a glance that no two are alike.
#pragma once

#include <span>

#include "common/scripted_run.h"

// Whether the scene at this path is a battle map.
bool IsBattleMap(const std::string& scene);
// Loads each map in turn and lays the pictures out in rows; the run's screen is resized meanwhile.
engine::Picture MapSheet(ScriptedRun& run, std::span<const std::string> scenes);
