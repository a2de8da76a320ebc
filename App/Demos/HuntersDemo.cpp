/*
 * Plays the AIHunters scene and records what its agents did. Load reads the scene, makes it active
 * with one tick and fills the watch list; BeforeFrame then samples the agents, feeds the scripted
 * keys and the win, and samples again. Log lines carry game seconds since Load, while stops are
 * stored as frame indices, so Summary can count the agents that stopped on the frame of the win.
 */
#include "App/Demos/HuntersDemo.h"

#include <cstdio>

#include "AI/Agents/GeneralAISettings.h"
#include "AI/Agents/SampleAI.h"
#include "App/Demos/DemoAgent.h"
#include "App/Demos/DemoHunter.h"
#include "App/Demos/GatherersDemo.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/GameStates.h"

namespace {

struct KeyPress {
    double at;
    Engine::Key key;
};
// Must stay sorted by time: Script walks the table once and looks only at the entry _nextKey
// points to.
constexpr KeyPress kKeys[] = {{1, Engine::Key::O}, {2, Engine::Key::Y}, {3, Engine::Key::I}, {4, Engine::Key::O}};

std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "t=%.2f s: ", t);
    return text;
}

}  // namespace

HuntersDemo::HuntersDemo(Engine::Application& app, HuntersDemoOptions options) : _app(app), _options(options) {}
HuntersDemo::~HuntersDemo() = default;

bool HuntersDemo::Load() {
    std::unique_ptr<Engine::Scene> scene;
    try {
        scene = GatherersDemo::ReadScene("AIHunters");
    } catch (const std::exception& e) {
        _failure = e.what();
        return false;
    }
    // The labels are a debugging aid: on for this run only, before the agents are created.
    if (AI::GeneralAISettings* settings = AI::GeneralAISettings::Instance()) settings->fsmDebugEnabled = true;
    // Seeded before the scene change, so that what the scene draws from Engine::Random while
    // starting follows from the seed.
    Engine::Random::Seed(_options.seed);
    // Capturing the unique_ptr would make the lambda move-only; a raw pointer keeps it copyable.
    // The lambda takes ownership back when it runs, so it must run exactly once.
    auto* pending = scene.release();
    _app.RequestSceneChange([pending] { return std::unique_ptr<Engine::Scene>(pending); });
    _app.Tick(_options.step);
    _sample = Engine::Scene::FindFirst<Tarn::SampleAI>();
    if (!_sample) _failure = "the scene holds no SampleAI";
    for (DemoAgent* agent : Engine::Scene::FindAll<DemoAgent>())
        _agents.push_back({agent, agent->sceneObject().name(), dynamic_cast<DemoHunter*>(agent) != nullptr});
    _start = Engine::Time::NowPrecise();
    Observe();
    return _failure.empty();
}

double HuntersDemo::elapsed() const { return Engine::Time::NowPrecise() - _start; }

void HuntersDemo::Observe() {
    const int64_t frame = int64_t(Engine::Time::FrameIndex());
    if (const Tarn::SampleAI* sample = _sample.Get()) {
        const AIState* state = sample->_fsm ? sample->_fsm->CurrentState() : nullptr;
        const std::string name = state ? state->Commentary() : "none";
        // States are polled, so one entered and left between two calls goes unnoticed. The first
        // is stored without a line.
        if (_sampleStates.empty() || _sampleStates.back() != name) {
            if (!_sampleStates.empty()) _lines += Seconds(elapsed()) + "SampleAI " + _sampleStates.back() + " -> " + name + "\n";
            _sampleStates.push_back(name);
        }
        if (_sampleStopped < 0 && !sample->enabled()) _sampleStopped = frame;
    }
    for (Watch& w : _agents) {
        const DemoAgent* agent = w.agent.Get();
        if (!agent) continue;
        if (w.stoppedFrame < 0 && !agent->enabled()) w.stoppedFrame = frame;
        if (!w.hunter) continue;
        for (const Watch& other : _agents) {
            const DemoAgent* prey = other.agent.Get();
            if (other.hunter || !prey) continue;
            const float d = Engine::Vec3::Distance(agent->transform().position(), prey->transform().position());
            // closest still holds the earlier minimum here, so a hunter gets one line at most: at
            // 1.4 a distance of 0.8 logs and lowers it, and a later 0.6 to another prey logs
            // nothing.
            if (d < 1 && w.closest >= 1) _lines += Seconds(elapsed()) + w.name + " reaches " + other.name + "\n";
            if (d < w.closest) w.closest = d;
        }
    }
}

void HuntersDemo::Script(double t) {
    // Releases the key of the previous call before a new press, so each press lasts one frame.
    if (_heldKey >= 0) {
        Engine::Input::FeedKey(Engine::Key(_heldKey), false);
        _heldKey = -1;
    }
    // The slack absorbs rounding: sixty steps of 1/60 may sum to just under 1, which would delay
    // the press by a frame.
    if (_nextKey < std::size(kKeys) && t + 1e-6 >= kKeys[_nextKey].at) {
        Engine::Input::FeedKey(kKeys[_nextKey].key, true);
        _heldKey = int(kKeys[_nextKey].key);
        ++_nextKey;
    }
    if (_winFrame < 0 && t + 1e-6 >= WinAt) {
        if (Tarn::Core::GameStateMachine* machine = Tarn::Utilities::CommonGameplayFacade::_stateMachine()) {
            // Observe runs again right after Script and reads this same frame index, so agents
            // disabled by the push match _winFrame. Without a state machine the next frame tries
            // again.
            _winFrame = int64_t(Engine::Time::FrameIndex());
            _lines += Seconds(t) + "WinState\n";
            machine->Push<Tarn::Core::WinState>();
        }
    }
}

bool HuntersDemo::BeforeFrame() {
    Observe();
    const double t = elapsed();
    if (_options.scripted) {
        Script(t);
        Observe();  // the win stops the agents at once
    }
    return t + 1e-6 < _options.seconds;
}

void HuntersDemo::RunHeadless() {
    while (BeforeFrame() && !_app.IsQuitting()) _app.Tick(_options.step);
}

std::string HuntersDemo::Summary() const {
    char head[96];
    std::snprintf(head, sizeof head, "AIHunters after %.1f s, seed %u: sample ", elapsed(), unsigned(_options.seed));
    std::string text = head;
    for (size_t i = 0; i < _sampleStates.size(); ++i) text += (i ? ">" : "") + _sampleStates[i];
    text += ", closest approaches";
    int stopped = 0;
    for (const Watch& w : _agents) {
        if (w.hunter) {
            char d[16];
            std::snprintf(d, sizeof d, " %.2f", double(w.closest));
            text += d;
        }
        if (_winFrame >= 0 && w.stoppedFrame == _winFrame) ++stopped;
    }
    // The sample is not in _agents, hence this extra check and the + 1 in the total.
    if (_winFrame >= 0 && _sampleStopped == _winFrame) ++stopped;
    text += ", " + std::to_string(stopped) + " of " + std::to_string(_agents.size() + 1) + " agents stopped on frame " +
            std::to_string(_winFrame) + "\n";
    return text;
}
