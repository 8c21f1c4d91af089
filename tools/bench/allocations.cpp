/*
 * Routes the global operator new and delete through malloc and free, counting on the way, so
 * direct malloc calls go uncounted.
 */
#include "bench/allocations.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <new>

namespace {

// One per thread, so counting needs no lock.
thread_local std::int64_t allocations = 0;

}  // namespace

std::int64_t AllocationCount() { return allocations; }

double HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  // mallinfo2 leaves mapped blocks out of uordblks, hence the sum.
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

double Resident() {
  std::ifstream statm("/proc/self/statm");
  double size = 0, resident = 0;
  statm >> size >> resident;
  // statm counts in pages; if it can't be read, the result is 0.
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void* operator new(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would pass for exhausted memory here.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
