// Counts heap allocations, by replacing operator new in this program, and reads what memory it holds.
#pragma once

#include <cstdint>

// Made by the calling thread so far.
std::int64_t AllocationCount();

// Bytes of the heap in use, the blocks that it maps by themselves among them.
double HeapInUse();
// Bytes of resident pages, which also count the files that are mapped and read.
double Resident();
