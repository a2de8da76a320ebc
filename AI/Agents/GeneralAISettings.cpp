/*
 * Registers the agents' shared switches as named, described fields, so that the settings asset can
 * carry values for them.
 */
#include "AI/Agents/GeneralAISettings.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"

namespace AI {

void GeneralAISettings::Reflect(Engine::TypeBuilder<GeneralAISettings>& t) {
    // Defaults come from the member initialisers, with AI on and labels off; AIBase::Settings
    // falls back to those same values when there is no asset.
    t.Field("isAIEnabled", &GeneralAISettings::isAIEnabled, "off: every agent stops")
        .Field("fsmDebugEnabled", &GeneralAISettings::fsmDebugEnabled, "show a label with the current state above each agent")
        .Field("debugCanvasTemplate", &GeneralAISettings::debugCanvasTemplate, "template of the state label")
        .Field("stuckSpeed", &GeneralAISettings::stuckSpeed, "not read by any agent; kept for content that sets it")
        .Field("farAwayCheckDelay", &GeneralAISettings::farAwayCheckDelay, "not read by any agent; kept for content that sets it");
}

}  // namespace AI

ENGINE_REGISTER(AI::GeneralAISettings, Engine::Asset)
