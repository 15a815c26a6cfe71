#pragma once
// Counts heap allocations by replacing the global operator new/delete pair. Include it in
// exactly one file of a benchmark program; read AllocationCount() before and after.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> g_allocationCount{0};

inline long long AllocationCount() { return g_allocationCount.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) {
  g_allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
