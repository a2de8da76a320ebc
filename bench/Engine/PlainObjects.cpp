// Kept in its own translation unit so the plain baseline makes real virtual calls: with the
// class visible, the compiler would devirtualise and inline them.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/Engine/PlainObjects.h"

namespace {
struct Plain : PlainBase {
    void OnFrame() override { benchmark::ClobberMemory(); }
};
}  // namespace

std::unique_ptr<PlainBase> MakePlain() { return std::make_unique<Plain>(); }
