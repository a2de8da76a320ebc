/*
 * Resolves the object a feedback step acts on, then calls the named method on it. Every path
 * returns 0, so the sequence does not wait, and a missing name or a destroyed target ends in a
 * warning instead of a call.
 */
#include "Engine/Services/FeedbackCall.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"

namespace Engine {

void FeedbackCall::Reflect(TypeBuilder<FeedbackCall>& t) {
    t.Field("target", &FeedbackCall::target, "object whose components receive the call (empty: the step's own)").Field("method", &FeedbackCall::method, "name of the method called on every component of the target that registered it");
}

float FeedbackCall::PlayStep(FeedbackSequence&) {
    if (method.empty()) {
        Log::Warning("The feedback call on " + sceneObject().ToString() + " names no method.");
        return 0;
    }
    SceneObject* object = target.Get();
    // An id index of 0 means no target was ever set; only then does the step's own object stand
    // in.
    if (!object) {
        // A target that was set and has since been destroyed is absent, not a call on ourselves.
        if (target.id().index != 0) {
            Log::Warning("The target of the feedback call \"" + method + "\" on " + sceneObject().ToString() +
                         " is gone.");
            return 0;
        }
        object = &sceneObject();
    }
    object->Call(method);
    return 0;
}

}  // namespace Engine

ENGINE_REGISTER(Engine::FeedbackCall, Engine::FeedbackStep)
