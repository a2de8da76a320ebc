#pragma once
#include <string>

#include "Engine/Core/Ptr.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Services/FeedbackStep.h"

namespace Engine {

class SceneObject;

// Calls a method by name on every component of a scene object that registered it
// (SceneObject::Call); the step's own object when no target is set.
class FeedbackCall : public FeedbackStep {
public:
    Ptr<SceneObject> target;
    std::string method;

    static void Reflect(TypeBuilder<FeedbackCall>& t);
    float PlayStep(FeedbackSequence& sequence) override;
};

}  // namespace Engine
