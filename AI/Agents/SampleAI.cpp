/*
 * Demonstrates AIBase with states made from lambdas: InitStateMachine builds the machine, the
 * states and the key transitions, then starts in Idle. The states belong to this object, while At
 * receives plain pointers to them.
 */
#include "AI/Agents/SampleAI.h"

#include <string>

#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/Services.h"

namespace Tarn {

namespace {

// The name is captured by copy because the callback outlives the caller's temporary string. It
// also serves as the state's commentary, which the debug label shows.
std::unique_ptr<LambdaState> Watched(const std::string& name) {
    return std::make_unique<LambdaState>([name] { Engine::Services::Console().Watch(name, Engine::Time::Delta()); }, name);
}

}  // namespace

void SampleAI::Reflect(Engine::TypeBuilder<SampleAI>&) {}

SampleAI::SampleAI() { _tickDelay = 1; }
SampleAI::~SampleAI() = default;

void SampleAI::InitStateMachine() {
    // Comes first because At dereferences _fsm.
    _fsm = std::make_unique<StateMachine>(0.0f);
    _idle = Watched("Idle");
    _run = Watched("Run");
    _rush = Watched("Rush");
    At(_idle.get(), _run.get(), [] { return Engine::Input::KeyPressed(Engine::Key::O); });
    At(_run.get(), _idle.get(), [] { return Engine::Input::KeyPressed(Engine::Key::I); });
    At(_run.get(), _rush.get(), [] { return Engine::Input::KeyPressed(Engine::Key::Y); });
    At(_rush.get(), _run.get(), [] { return Engine::Input::KeyPressed(Engine::Key::Q); });
    _fsm->SetState(_idle.get());
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SampleAI, Tarn::AIBase)
