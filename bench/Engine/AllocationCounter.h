#pragma once
#include <cstdint>

namespace BenchSupport {

// Every operator new of the benchmark process so far (AllocationCounter.cpp replaces it), so a
// benchmark can tell whether a path allocates. Linked into the engine and framework benchmarks.
int64_t AllocationCount();

}  // namespace BenchSupport
