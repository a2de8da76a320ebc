#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Engine/Core/Random.h"

namespace Tarn::detail {

// An entry drawn with equal chance among the non-empty ones (EnumerableSugar's random element
// gives the ends half weight, and may hand back an empty entry); null when none is left.
template <class T>
T* RandomEntry(const std::vector<Engine::Ptr<T>>& entries) {
    int present = 0;
    for (const auto& e : entries)
        if (e) ++present;
    if (present == 0) return nullptr;
    int pick = Engine::Random::Range(0, present);
    for (const auto& e : entries)
        if (e && pick-- == 0) return e.Get();
    return nullptr;
}

}  // namespace Tarn::detail
