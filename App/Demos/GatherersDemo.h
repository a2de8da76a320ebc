#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Engine/Core/Ptr.h"

namespace Engine {
class Application;
class Scene;
}  // namespace Engine

class Gatherer;

struct GatherersDemoOptions {
    std::string scene = "AIGatherers";  // a file of content/Scenes/Demos
    double seconds = 60;                // game seconds to run
    double step = 1.0 / 60;             // seconds per frame
    uint32_t seed = 1;
};

// Runs one of the gatherer demo scenes, which live outside the build list: loads the scene file,
// builds its navigation mesh, puts the piles on it and watches the gatherers, with a line every
// 10 game seconds and a summary at the end.
class GatherersDemo {
public:
    GatherersDemo(Engine::Application& app, GatherersDemoOptions options);
    ~GatherersDemo();

    // "gatherers" -> "AIGatherers", "beasts" -> "AIBeasts"; none for other names.
    static std::optional<std::string> SceneOf(const std::string& demo);
    // content/Scenes/Demos/<name>.json as a scene that does not play yet.
    static std::unique_ptr<Engine::Scene> ReadScene(const std::string& name);

    // Makes the scene the active one (one frame) and readies it; false, with the reason in
    // failure(), when the scene cannot be read.
    bool Load();
    // Before each frame: takes in the last frame; false once the time is up.
    bool BeforeFrame();
    void RunHeadless();

    // The progress lines so far and the summary.
    const std::string& Lines() const { return _lines; }
    std::string Summary() const;
    const std::string& failure() const { return _failure; }

    struct Watch {
        Engine::Ptr<Gatherer> gatherer;
        int deliveries = 0;           // entries into unloading at the stockpile
        int fleeEntries = 0;
        bool gatheredAfterFleeing = false;  // harvested again after its last flee
        const std::type_info* lastState = nullptr;
    };
    const std::vector<Watch>& gatherers() const { return _watch; }
    int fleeEntries() const;
    int pilesDropped() const;
    int stockpile() const;
    int carried() const;
    int pilesLeft() const;
    double elapsed() const;

private:
    void Observe();
    std::string Counts() const;

    Engine::Application& _app;
    GatherersDemoOptions _options;
    std::vector<Watch> _watch;
    std::string _lines;
    std::string _failure;
    double _start = 0;
    int _initialPiles = 0;
    int _nextReport = 10;
};
