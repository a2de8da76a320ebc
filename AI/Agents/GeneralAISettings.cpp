#include "AI/Agents/GeneralAISettings.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"

namespace AI {

void GeneralAISettings::Reflect(Engine::TypeBuilder<GeneralAISettings>& t) {
    t.Field("isAIEnabled", &GeneralAISettings::isAIEnabled)
        .Field("fsmDebugEnabled", &GeneralAISettings::fsmDebugEnabled)
        .Field("debugCanvasTemplate", &GeneralAISettings::debugCanvasTemplate)
        .Field("stuckSpeed", &GeneralAISettings::stuckSpeed)
        .Field("farAwayCheckDelay", &GeneralAISettings::farAwayCheckDelay);
}

}  // namespace AI

ENGINE_REGISTER(AI::GeneralAISettings, Engine::Asset)
