/*
 * Loads a demo scene, runs it for a set time and counts what its gatherers do. Load comes first:
 * it seeds the random numbers, switches scenes and records the starting pile count and time.
 * BeforeFrame then samples each gatherer's state, adds due report lines and says whether to go on;
 * RunHeadless calls it before every fixed step. Event totals are kept in the watch list, while
 * stock, carried amounts and piles are read live from the scene.
 */
#include "App/Demos/GatherersDemo.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <typeinfo>

#include "AI/Beasts/Flee.h"
#include "AI/Gatherers/GatherableResource.h"
#include "AI/Gatherers/Gatherer.h"
#include "AI/Gatherers/HarvestResource.h"
#include "AI/Gatherers/PlaceResourcesInStockpile.h"
#include "AI/Gatherers/StockPile.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavSurface.h"

namespace {

// Null when there is no state machine or no current state; the test must precede typeid, which
// throws on a dereferenced null pointer.
const std::type_info* StateType(const Gatherer& g) {
    const AIState* s = g._stateMachine ? g._stateMachine->CurrentState() : nullptr;
    return s ? &typeid(*s) : nullptr;
}

}  // namespace

GatherersDemo::GatherersDemo(Engine::Application& app, GatherersDemoOptions options) : _app(app), _options(std::move(options)) {}
GatherersDemo::~GatherersDemo() = default;

std::optional<std::string> GatherersDemo::SceneOf(const std::string& demo) {
    if (demo == "gatherers") return "AIGatherers";
    if (demo == "beasts") return "AIBeasts";
    return std::nullopt;
}

// Throws when the file cannot be opened, so callers need a catch; Load turns the exception into
// its failure text.
std::unique_ptr<Engine::Scene> GatherersDemo::ReadScene(const std::string& name) {
    const std::string file = Engine::Assets::ContentFolder() + "/Scenes/Demos/" + name + ".json";
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Engine::ContentError(file + ": no such scene file");
    std::ostringstream text;
    text << in.rdbuf();
    return Engine::ContentLoader::ReadScene(text.str(), file, name);
}

bool GatherersDemo::Load() {
    std::unique_ptr<Engine::Scene> scene;
    try {
        scene = ReadScene(_options.scene);
    } catch (const std::exception& e) {
        _failure = e.what();
        return false;
    }
    // Seeding comes before the scene change and first tick, so whatever they draw from this
    // generator follows the seed.
    Engine::Random::Seed(_options.seed);
    // The callback holds a raw pointer because a lambda that owns a unique_ptr cannot be copied.
    // It takes ownership back when run, so it must not run twice.
    auto* pending = scene.release();
    _app.RequestSceneChange([pending] { return std::unique_ptr<Engine::Scene>(pending); });
    // This tick has to precede the searches below, which look for the new scene's objects.
    _app.Tick(_options.step);
    // The ground's mesh first, then the piles onto it; the agents join it as they switch on.
    for (Engine::NavSurface* surface : Engine::Scene::FindAll<Engine::NavSurface>())
        if (!surface->Build()) _failure = "the navigation mesh of " + surface->sceneObject().name() + " did not build";
    for (GatherableResource* pile : Engine::Scene::FindAll<GatherableResource>()) pile->Snap();
    for (Gatherer* g : Engine::Scene::FindAll<Gatherer>()) _watch.push_back({g});
    _initialPiles = int(Engine::Scene::FindAll<GatherableResource>(true).size());
    // Taken after the first tick, so elapsed() leaves the loading out.
    _start = Engine::Time::NowPrecise();
    // A surface that fails to build does not stop the setup, but makes Load return false here.
    return _failure.empty();
}

// Counts changes of state type, not frames: Harvest, Flee, Flee, Harvest adds one flee entry. A
// state entered and left between two calls goes unseen.
void GatherersDemo::Observe() {
    for (Watch& w : _watch) {
        const Gatherer* g = w.gatherer.Get();
        if (!g) continue;
        const std::type_info* type = StateType(*g);
        if (type == w.lastState) continue;
        // Stored even when null, so returning to the same state after having none counts as a new
        // entry.
        w.lastState = type;
        if (!type) continue;
        if (*type == typeid(Flee)) {
            ++w.fleeEntries;
            w.gatheredAfterFleeing = false;
        } else if (*type == typeid(PlaceResourcesInStockpile)) {
            ++w.deliveries;
        } else if (*type == typeid(HarvestResource)) {
            w.gatheredAfterFleeing = true;
        }
    }
}

bool GatherersDemo::BeforeFrame() {
    Observe();
    const double t = elapsed();
    // A hair of slack: sums of 1/60 land just below the whole second.
    while (_nextReport <= _options.seconds && t + 1e-6 >= _nextReport) {
        char head[32];
        std::snprintf(head, sizeof head, "t=%d s: ", _nextReport);
        _lines += head + Counts() + "\n";
        // The loop catches up after a long frame: with a report due at 10 and t at 25, it writes
        // lines for 10 and 20 with the same counts and leaves 30 next.
        _nextReport += 10;
    }
    // Uses the same slack as the reports, so a report due at the final second is written in the
    // call that ends the run.
    return t + 1e-6 < _options.seconds;
}

void GatherersDemo::RunHeadless() {
    while (BeforeFrame() && !_app.IsQuitting()) _app.Tick(_options.step);
}

double GatherersDemo::elapsed() const { return Engine::Time::NowPrecise() - _start; }

// Includes gatherers that no longer exist, since the tally lives in the watch entry; carried()
// skips those.
int GatherersDemo::fleeEntries() const {
    int n = 0;
    for (const Watch& w : _watch) n += w.fleeEntries;
    return n;
}

int GatherersDemo::pilesDropped() const {
    // Uses the same search argument as Load, so both counts cover the same kind of piles. The
    // result is a net change: a pile removed from the scene cancels one added.
    return int(Engine::Scene::FindAll<GatherableResource>(true).size()) - _initialPiles;
}

int GatherersDemo::stockpile() const {
    const StockPile* stock = Engine::Scene::FindFirst<StockPile>();
    return stock ? stock->_gathered : 0;
}

int GatherersDemo::carried() const {
    int n = 0;
    for (const Watch& w : _watch)
        if (const Gatherer* g = w.gatherer.Get()) n += g->_gathered;
    return n;
}

int GatherersDemo::pilesLeft() const {
    int n = 0;
    for (const GatherableResource* pile : Engine::Scene::FindAll<GatherableResource>())
        if (!pile->IsDepleted()) ++n;
    return n;
}

std::string GatherersDemo::Counts() const {
    int fleeing = 0;
    // The type is checked for null before being compared, as a gatherer may have no current state.
    for (const Watch& w : _watch)
        if (const Gatherer* g = w.gatherer.Get()) fleeing += StateType(*g) && *StateType(*g) == typeid(Flee) ? 1 : 0;
    return "stockpile " + std::to_string(stockpile()) + ", carried " + std::to_string(carried()) + ", piles left " +
           std::to_string(pilesLeft()) + ", fleeing " + std::to_string(fleeing);
}

std::string GatherersDemo::Summary() const {
    char head[96];
    std::snprintf(head, sizeof head, "%s after %.1f s, seed %u: ", _options.scene.c_str(), elapsed(), unsigned(_options.seed));
    return std::string(head) + "stockpile " + std::to_string(stockpile()) + ", carried " + std::to_string(carried()) + ", piles left " +
           std::to_string(pilesLeft()) + ", flee entries " + std::to_string(fleeEntries()) + ", piles dropped " +
           std::to_string(pilesDropped()) + "\n";
}
