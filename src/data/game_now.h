// The game clock's time as this layer sees it. The clock itself is a service, which plugs in here.
#pragma once

#include <functional>

#include "engine/core/date_time.h"

// The device's UTC time until a source is set.
engine::Ticks GameNow();
// Holds to the end of the run.
void SetGameNowSource(std::function<engine::Ticks()> source);
