#include "Engine/Services/FeedbackSequence.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Log/Log.h"

namespace Engine {

void FeedbackSequence::Reflect(TypeBuilder<FeedbackSequence>& t) {
    t.Field("realTime", &FeedbackSequence::realTime, "the steps' waits count real time instead of game time")
        .Method("Play", &FeedbackSequence::Play)
        .Method("Stop", &FeedbackSequence::Stop);
}

std::vector<FeedbackStep*> FeedbackSequence::Steps() const {
    std::vector<FeedbackStep*> steps;
    for (FeedbackStep* s : sceneObject().GetAll<FeedbackStep>())
        if (s->enabled() && !s->IsDestroyPending()) steps.push_back(s);
    return steps;
}

void FeedbackSequence::Play() {
    if (_depth > 0) {
        // A step that plays its own sequence would restart it forever within this call.
        Log::Error("The feedback sequence on " + sceneObject().ToString() + " was played again by one of its steps; ignored.");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("The feedback sequence on " + sceneObject().ToString() + " is not active and cannot play.");
        return;
    }
    // Must come before _steps is cleared, since it ends the previous play's effects through that
    // list.
    Stop();
    _steps.clear();
    for (FeedbackStep* s : Steps()) _steps.emplace_back(s);
    const uint32_t play = ++_play;
    _playing = true;
    _reached = 0;
    RoutineHandle handle = StartRoutine(Run(_steps, play));
    // Steps without waits finish inside StartRoutine; a Finished handler may even have played again.
    if (play != _play) return;
    if (handle.IsRunning()) {
        _routine = handle;
    } else {
        _playing = false;
    }
}

void FeedbackSequence::Stop() {
    // A Run still on the call stack, as when a step calls Stop, sees the new number and quits once
    // that step returns.
    ++_play;
    if (_routine) StopRoutine(_routine);
    _routine = {};
    StopSteps();
    _reached = 0;
    _playing = false;
}

void FeedbackSequence::StopSteps() {
    for (size_t i = 0; i < _reached && i < _steps.size(); ++i) {
        FeedbackStep* step = _steps[i];
        if (!step) continue;
        Guarded("Stopping a feedback step", [step] { step->StopStep(); });
    }
}

void FeedbackSequence::OnDisabled() { Stop(); }

Routine FeedbackSequence::Run(std::vector<Ptr<FeedbackStep>> steps, uint32_t play) {
    for (auto& step : steps) {
        if (play != _play) co_return;
        ++_reached;
        if (!step || !step->enabled()) continue;
        float wait = 0;
        ++_depth;
        // One broken step does not silence the rest.
        Guarded([&] { return "Feedback step " + step->ToString(); }, [&] { wait = step->PlayStep(*this); });
        --_depth;
        if (play != _play) co_return;
        if (wait > 0) co_await (realTime ? WaitReal(wait) : Wait(wait));
    }
    if (play != _play) co_return;
    _playing = false;
    _routine = {};
    Finished.Raise();
}

}  // namespace Engine

ENGINE_REGISTER(Engine::FeedbackStep, Engine::Component)
ENGINE_REGISTER(Engine::FeedbackSequence, Engine::Component)
