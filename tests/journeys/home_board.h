// What the journeys on the home islands read of the board.
#pragma once

#include "common/board_audit.h"

namespace home_board = board_audit;
