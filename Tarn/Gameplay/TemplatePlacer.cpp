#include "Tarn/Gameplay/TemplatePlacer.h"

#include "Engine/Core/Register.h"

namespace Tarn {

void TemplatePlacer::Reflect(Engine::TypeBuilder<TemplatePlacer>& t) {
    t.Field("_templateObjects", &TemplatePlacer::_templateObjects).Field("_offset", &TemplatePlacer::_offset);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::TemplatePlacer, Engine::Component)
