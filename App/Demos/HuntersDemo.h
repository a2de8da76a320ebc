#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Ptr.h"

namespace Engine {
class Application;
}  // namespace Engine

namespace Tarn {
class SampleAI;
}  // namespace Tarn

class DemoAgent;

struct HuntersDemoOptions {
    double seconds = 60;     // game seconds to run
    double step = 1.0 / 60;  // seconds per frame
    uint32_t seed = 1;
    bool scripted = true;    // press the sample's keys and end the level on the clock
};

// Runs the "AIHunters" demo scene: six hunters chase six prey around a walled arena beside a
// key-driven SampleAI, every agent with its state label. Scripted, it presses O at 1 s, Y at 2 s,
// I at 3 s and O at 4 s, and pushes WinState at 30 s; it notes the sample's state changes, each
// hunter's closest approach to a prey and the frame every agent stopped.
class HuntersDemo {
public:
    static constexpr double WinAt = 30;

    HuntersDemo(Engine::Application& app, HuntersDemoOptions options);
    ~HuntersDemo();

    // Makes the scene the active one (one frame); false, with the reason in failure(), when the
    // scene cannot be read.
    bool Load();
    // Before each frame: takes in the last frame, presses and lets go of keys, ends the level;
    // false once the time is up.
    bool BeforeFrame();
    void RunHeadless();

    const std::string& Lines() const { return _lines; }
    std::string Summary() const;
    const std::string& failure() const { return _failure; }

    struct Watch {
        Engine::Ptr<DemoAgent> agent;
        std::string name;
        bool hunter = false;
        float closest = std::numeric_limits<float>::infinity();  // hunters: to any prey
        int64_t stoppedFrame = -1;
    };
    const std::vector<Watch>& agents() const { return _agents; }
    // The sample's states in the order it entered them, its first included.
    const std::vector<std::string>& sampleStates() const { return _sampleStates; }
    int64_t sampleStoppedFrame() const { return _sampleStopped; }
    // The frame after which WinState was pushed; -1 before.
    int64_t winFrame() const { return _winFrame; }
    double elapsed() const;

private:
    void Observe();
    void Script(double t);

    Engine::Application& _app;
    HuntersDemoOptions _options;
    Engine::Ptr<Tarn::SampleAI> _sample;
    std::vector<Watch> _agents;
    std::vector<std::string> _sampleStates;
    std::string _lines;
    std::string _failure;
    double _start = 0;
    size_t _nextKey = 0;
    int _heldKey = -1;
    int64_t _winFrame = -1;
    int64_t _sampleStopped = -1;
};
