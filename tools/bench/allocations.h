// Counts heap allocations, by replacing operator new in this program.
#pragma once

#include <cstdint>

// Made by the calling thread so far.
std::int64_t AllocationCount();
