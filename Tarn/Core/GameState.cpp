/*
 * Derives a state's printed name from its run-time type, so subclasses needn't override ToString.
 */
#include "Tarn/Core/GameState.h"

#include "Engine/Core/TypeInfo.h"

namespace Tarn::Core {

std::string GameState::ToString() const {
    const std::string full = Engine::DottedName(typeid(*this));
    // For "A.B" the last dot is at 1 and the rest from 2 is "B"; a name without dots is returned
    // whole.
    const size_t cut = full.rfind('.');
    return cut == std::string::npos ? full : full.substr(cut + 1);
}

}  // namespace Tarn::Core
