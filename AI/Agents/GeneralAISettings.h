#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/SingletonData.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace AI {

// The switches of every AIBase agent, loaded once from the resource "GeneralAISettings".
class GeneralAISettings : public Tarn::Utilities::SingletonData<GeneralAISettings> {
public:
    static void Reflect(Engine::TypeBuilder<GeneralAISettings>& t);

    bool isAIEnabled = true;                               // false stops every agent
    bool fsmDebugEnabled = false;                          // a state label above each agent
    Engine::Ptr<Engine::SceneObject> debugCanvasTemplate;  // holds the label's text
    float stuckSpeed = 0.5f;                               // not read
    float farAwayCheckDelay = 2;                           // not read
};

}  // namespace AI
