/*
 * Registers the component and exposes its template list and offset by name as authored data;
 * nothing here acts on either of them.
 */
#include "Tarn/Gameplay/TemplatePlacer.h"

#include "Engine/Core/Register.h"

namespace Tarn {

void TemplatePlacer::Reflect(Engine::TypeBuilder<TemplatePlacer>& t) {
    t.Field("_templateObjects", &TemplatePlacer::_templateObjects, "templates for the placement tool (placement data; nothing places them while the game runs)").Field("_offset", &TemplatePlacer::_offset, "offset of each placed copy, metres (placement data)");
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::TemplatePlacer, Engine::Component)
