/*
 * Drives an agent through its life: creation reads the shared settings, finds the UnitHasher and
 * lets the subclass build its state machine. After that each frame ticks the machine, refreshes
 * the debug label and runs the think step when it is due. The subclass must create _fsm itself
 * before it calls At, while the frame loop also copes with having no machine.
 */
#include "AI/Agents/AIBase.h"

#include "AI/Agents/GeneralAISettings.h"
#include "AI/Agents/UnitHasher.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeInfo.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/UiText.h"
#include "Tarn/Core/LazySugar.h"

namespace Tarn {

namespace {

// Remembers, per application, that the missing settings asset was reported.
struct MissingAISettingsReport : Engine::EngineModule {
    bool reported = false;
};

}  // namespace

void AIBase::Reflect(Engine::TypeBuilder<AIBase>& t) {
    t.Field("_tickDelay", &AIBase::_tickDelay, "seconds between think steps; a negative value thinks every frame").Field("_timeOfNextTick", &AIBase::_timeOfNextTick, "game time of the next think step");
}

AIBase::~AIBase() = default;

const ::AI::GeneralAISettings& AIBase::Settings() {
    if (const auto* settings = ::AI::GeneralAISettings::Instance()) return *settings;
    // The defaults are built once, on the first call that finds no asset, so the returned
    // reference stays valid for later callers. With no application running they are returned
    // without a report.
    static const ::AI::GeneralAISettings defaults;
    if (Engine::Application::Exists()) {
        auto& report = Engine::Application::Current().Module<MissingAISettingsReport>();
        if (!report.reported) {
            report.reported = true;
            Engine::Log::Error("The settings asset GeneralAISettings is missing; the agents run with its defaults");
        }
    }
    return defaults;
}

void AIBase::OnCreated() {
    const auto& settings = Settings();
    if (settings.fsmDebugEnabled) CreateStateLabel(settings);
    // Both _stateLabel and _hasher are set up before InitStateMachine, so an override can already
    // use them.
    _hasher = Tarn::Utilities::LazySugar::FindLazy<UnitHasher>();
    InitStateMachine();
}

void AIBase::CreateStateLabel(const ::AI::GeneralAISettings& settings) {
    const Engine::SceneObject* original = settings.debugCanvasTemplate.Get();
    if (!original) {
        Engine::Log::Error("Agent " + sceneObject().name() + " has no debug canvas template for its state label; it runs without one");
        return;
    }
    Engine::SceneObject& canvas = Engine::Instantiate(*original, &transform());
    canvas.transform().SetLocalPosition({});
    _stateLabel = canvas.FindInChildren<Engine::UiText>(true);
    if (!_stateLabel) {
        Engine::Log::Error("Agent " + sceneObject().name() + ": the debug canvas template " + original->name() +
                           " holds no text; it runs without a state label");
        // The copy would have nothing to write to, so it is removed again; _stateLabel stays empty
        // and OnFrame skips it.
        Engine::Destroy(&canvas);
    }
}

void AIBase::At(AIState* a, AIState* b, std::function<bool()> predicate) { _fsm->AddTransition(a, b, std::move(predicate)); }

std::string AIBase::DebugLabelText() {
    const AIState* state = _fsm ? _fsm->CurrentState() : nullptr;
    std::string text;
    if (state) {
        text = state->Commentary();
        if (text.empty()) {
            // typeid of the dereferenced pointer gives the state's runtime class. A dotted name
            // "A.B.Idle" has its last dot at index 3, so four characters are erased and "Idle"
            // remains.
            text = Engine::DottedName(typeid(*state));
            const auto dot = text.rfind('.');
            if (dot != std::string::npos) text.erase(0, dot + 1);
        }
    }
    return text + GetAdditionalFsmDebugInfo();
}

void AIBase::OnFrame() {
    const auto& settings = Settings();
    if (!enabled() || !settings.isAIEnabled) return;
    // The machine ticks before the label and the think step, so both see the state it has just
    // settled on. _tickDelay does not slow it down.
    if (_fsm) _fsm->Tick();
    if (settings.fsmDebugEnabled)
        if (Engine::UiText* label = _stateLabel.Get()) label->SetText(DebugLabelText());
    if (_tickDelay < 0) {
        Tick();
        return;
    }
    const float now = Engine::Time::Now();
    if (now > _timeOfNextTick) {
        Tick();
        // Counting from now instead of from the due time avoids a burst after a long frame: with a
        // delay of 1 and a step due at 5, a frame at 5.4 thinks once and the next step is due at
        // 6.4.
        _timeOfNextTick = now + _tickDelay;
    }
}

void AIBase::OnGameFinish() { SetEnabled(false); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::AIBase, Tarn::Core::GameStateMachineUser)
