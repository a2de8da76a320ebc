/*
 * Runs a worker that searches for a resource, walks to it, harvests, and carries full loads to a
 * stockpile, fleeing whenever its detector holds a beast. OnCreated builds the states and the
 * transitions between them, and each frame only ticks the machine. The states share Target,
 * StockPile and _gathered through the gatherer, and the load changes announced by
 * OnGatheredChanged drive displays such as GatheredText.
 */
#include "AI/Gatherers/Gatherer.h"

#include "AI/Beasts/EnemyDetector.h"
#include "AI/Beasts/Flee.h"
#include "AI/Gatherers/GatherableResource.h"
#include "AI/Gatherers/HarvestResource.h"
#include "AI/Gatherers/MoveToSelectedResource.h"
#include "AI/Gatherers/PlaceResourcesInStockpile.h"
#include "AI/Gatherers/ReturnToStockpile.h"
#include "AI/Gatherers/SearchForResource.h"
#include "AI/Gatherers/StockPile.h"
#include "AI/Gatherers/WoodDropper.h"
#include "Engine/Animation/AnimationController.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Rendering/ParticleEffect.h"

void Gatherer::Reflect(Engine::TypeBuilder<Gatherer>& t) {
    t.Field("_maxCarried", &Gatherer::_maxCarried, "resource units carried before the gatherer takes its load to the stockpile").Field("_gathered", &Gatherer::_gathered, "resource units carried now");
}

Gatherer::Gatherer() = default;
Gatherer::~Gatherer() = default;

void Gatherer::OnCreated() {
    auto* agent = Get<Engine::NavAgent>();
    auto* animator = Get<Engine::AnimationController>();
    auto* detector = sceneObject().Add<EnemyDetector>();
    auto* effect = FindInChildren<Engine::ParticleEffect>();

    _stateMachine = std::make_unique<StateMachine>(0.0f);

    _search = std::make_unique<SearchForResource>(*this);
    _moveToResource = std::make_unique<MoveToSelectedResource>(*this, agent, animator);
    _harvest = std::make_unique<HarvestResource>(*this, animator);
    _returnToStockpile = std::make_unique<ReturnToStockpile>(*this, agent, animator);
    _placeInStockpile = std::make_unique<PlaceResourcesInStockpile>(*this);
    _flee = std::make_unique<Flee>(*this, agent, detector, animator, effect);

    // A missing object counts as not near, so these transitions wait until there is something to
    // approach.
    const auto near = [this](const Engine::Component* other) {
        return other && Engine::Vec3::Distance(transform().position(), other->transform().position()) < 1;
    };
    // At or above the limit counts as full, which also covers a limit set below the current load.
    const auto full = [this] { return _gathered >= _maxCarried; };
    // The predicates capture a handle instead of a raw pointer, so a destroyed detector reads as
    // no beast in range.
    const Engine::Ptr<EnemyDetector> sensor = detector;
    StateMachine& m = *_stateMachine;
    m.AddTransition(_search.get(), _moveToResource.get(), [this] { return bool(Target); });
    m.AddTransition(_moveToResource.get(), _search.get(), [move = _moveToResource.get()] { return move->TimeStuck > 1; });
    m.AddTransition(_moveToResource.get(), _harvest.get(), [this, near] { return near(Target.Get()); });
    // Excluding a full load keeps this apart from the transition to the stockpile. With a limit of
    // 5, a fifth unit that also empties the pile sends the gatherer home instead of off to search.
    m.AddTransition(_harvest.get(), _search.get(), [this, full] {
        const GatherableResource* target = Target.Get();
        return (!target || target->IsDepleted()) && !full();
    });
    m.AddTransition(_harvest.get(), _returnToStockpile.get(), full);
    m.AddTransition(_returnToStockpile.get(), _placeInStockpile.get(), [this, near] { return near(StockPile.Get()); });
    m.AddTransition(_placeInStockpile.get(), _search.get(), [this] { return _gathered == 0; });
    m.AddAnyTransition(_flee.get(), [sensor] { return sensor && sensor->EnemyInRange(); });
    // The exact opposite of the condition for fleeing, so the two cannot hold at once and the
    // machine does not flip between them.
    m.AddTransition(_flee.get(), _search.get(), [sensor] { return !(sensor && sensor->EnemyInRange()); });
    m.SetState(_search.get());
}

void Gatherer::OnFrame() {
    if (_stateMachine) _stateMachine->Tick();
}

void Gatherer::TakeFromTarget() {
    GatherableResource* target = Target.Get();
    // Nothing is counted or announced unless the pile really gave up a unit.
    if (!target || !target->Take()) return;
    ++_gathered;
    OnGatheredChanged(_gathered);
}

bool Gatherer::Take() {
    // Keeps the count from going below zero and tells the caller that nothing is left to hand
    // over.
    if (_gathered <= 0) return false;
    --_gathered;
    OnGatheredChanged(_gathered);
    return true;
}

void Gatherer::DropAllResources() {
    if (_gathered <= 0) return;
    WoodDropper* dropper = Engine::Scene::FindFirst<WoodDropper>();
    if (!dropper) {
        Engine::Log::Error("Gatherer " + sceneObject().name() + " has no WoodDropper in the scene to drop its load of " +
                           std::to_string(_gathered) + " with; it keeps the load");
        return;
    }
    // The load is cleared only after the dropper reports success, so a failed drop loses nothing
    // and listeners see no change.
    if (!dropper->Drop(_gathered, transform().position())) return;
    _gathered = 0;
    OnGatheredChanged(0);
}

ENGINE_REGISTER(Gatherer, Engine::Component)
