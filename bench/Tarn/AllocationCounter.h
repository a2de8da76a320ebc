#pragma once
#include <cstdint>

namespace TarnBench {

// Every operator new of the tarn_bench process so far (AllocationCounter.cpp replaces it), so a
// benchmark can tell whether a path allocates.
int64_t AllocationCount();

}  // namespace TarnBench
