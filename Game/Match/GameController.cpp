/*
 * Runs a level's match: it announces the stages, counts the losses of both sides, decides the
 * result and keeps the unit prices. Static calls such as FightStart and DeadBot raise static
 * events, and the level's controller, like the HUD, reacts through handlers added in OnCreated.
 * Unit deaths arrive in UpdateBot and fallen buildings in UpdateCountBuilding; either can end the
 * level, after which win or lose makes both ignore further losses. The events and stage flags are
 * shared by all levels, so handlers must be removed on destruction and the flags are set anew on
 * creation.
 */
#include "Game/Match/GameController.h"

#include <cmath>
#include <memory>
#include <string>

#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/StorageError.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Units/BotData.h"
#include "Game/Units/BotRoot.h"
#include "Game/Combat/Building.h"
#include "Game/Match/ConfigLevel.h"
#include "Game/Match/Linker.h"
#include "Game/Hud/UIManager.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Databases/ProgressSave.h"
#include "Tarn/Gameplay/GrayDeathReporter.h"

namespace HaldenScripts {

namespace {

using Tarn::Utilities::CommonGameplayFacade;

constexpr float kStartPrice = 50;
// Growth of a price per step; NextPrice rounds the product to a whole number.
constexpr float kPriceFactor = 1.17f;

// A stored price that is not a usable price (another type, not finite, not above 0, above the
// highest price) comes from a damaged store: it is reported and the fallback is used instead.
float LoadPrice(const char* key, float fallback) {
    // Returns the stored price for the key, or the fallback when nothing usable is stored.
    // OnCreated passes the fallback through StartPrice first, so it is already finite and above 0.
    float value = fallback;
    try {
        value = Engine::SaveStore::Load<float>(key, fallback);
    } catch (const Engine::StorageTypeError& error) {
        Engine::Log::Error(std::string("GameController: the saved price \"") + key + "\" cannot be read (" +
                           error.what() + "); using " + std::to_string(int(fallback)));
        return fallback;
    }
    // The finite test is needed beside the comparison, because NaN <= 0 is false and would let NaN
    // through.
    if (!std::isfinite(value) || value <= 0) {
        Engine::Log::Error(std::string("GameController: the saved price \"") + key + "\" is " + std::to_string(value) +
                           ", not a positive number; using " + std::to_string(int(fallback)));
        return fallback;
    }
    if (value > GameController::MaxPrice) {
        Engine::Log::Error(std::string("GameController: the saved price \"") + key + "\" is " + std::to_string(value) +
                           ", above the highest price " + std::to_string(int64_t(GameController::MaxPrice)) +
                           "; using " + std::to_string(int(fallback)));
        return fallback;
    }
    return value;
}

// An authored start price that is no price (not finite, not above 0) is reported, and the
// construction default stands in for it.
float StartPrice(const char* field, float authored) {
    if (std::isfinite(authored) && authored > 0) return authored;
    Engine::Log::Error(std::string("GameController: the authored ") + field + " is " + std::to_string(authored) +
                       ", not a positive number; a fresh save starts at " + std::to_string(int(kStartPrice)));
    return kStartPrice;
}

// A unit that dies greyed out is this controller's death report, whichever level is loaded.
[[maybe_unused]] const bool reportsGrayDeaths = [] {
    // The constant exists only for this call, which runs while the program's statics are
    // initialized and so needs no controller in a scene.
    Tarn::Gameplay::GrayDeathReporter::Set(&GameController::DeadBot);
    return true;
}();

template <class State>
void PushNew() {
    // Does nothing when there is no state machine.
    if (auto* machine = CommonGameplayFacade::_stateMachine()) machine->Push(std::make_shared<State>(), false);
}

}  // namespace

void GameController::Reflect(Engine::TypeBuilder<GameController>& t) {
    t.Field("botData", &GameController::botData, "the unit catalogue (templates, health, damage and speed per level)")
        .Field("countEnemy", &GameController::countEnemy, "enemy units still alive; taken from enemyList when the first boat is launched")
        .Field("countBuilding", &GameController::countBuilding, "enemy buildings still standing")
        .Field("priceRange", &GameController::priceRange, "price of a ranged unit for a fresh save; the saved price replaces it")
        .Field("priceMelee", &GameController::priceMelee, "price of a melee unit for a fresh save; the saved price replaces it")
        .Field("greenList", &GameController::greenList, "player units that have landed on the island, in order of landing")
        .Field("enemyList", &GameController::enemyList, "enemy units, in order of registration")
        .Field("buildingRed", &GameController::buildingRed, "enemy buildings, in order of registration")
        .Field("mergeCamera", &GameController::mergeCamera, "camera of the merge board")
        .Field("islandCamera", &GameController::islandCamera, "camera of the island")
        .Field("win", &GameController::win, "the level has been won")
        .Field("lose", &GameController::lose, "the level has been lost")
        .Field("moneyLose", &GameController::moneyLose, "coins earned by killing enemies in this level, paid on a loss")
        .StaticMethod("FightStart", &GameController::FightStart)
        .StaticMethod("SpawnFirstBoat", &GameController::SpawnFirstBoat)
        .StaticMethod("AllBoatSpawn", &GameController::AllBoatSpawn)
        .StaticMethod("DeadBot", &GameController::DeadBot)
        .Method("GetEnemyCount", &GameController::GetEnemyCount)
        .Method("UpdateCountBuilding", &GameController::UpdateCountBuilding)
        .Method("GiveMoneyLose", &GameController::GiveMoneyLose)
        .Method("SavePrice", &GameController::SavePrice)
        .Method("ChangeState", &GameController::ChangeState)
        .Method("Dance", &GameController::Dance)
        .Method("StartChecking", &GameController::StartChecking);
}

// Drops the handlers of every listener, not just this controller's. Components that are already
// subscribed would hear nothing more, so this belongs before the next level's components are
// created.
void GameController::ClearStatics() {
    AllBoatSpawnedEvent.Clear();
    StartFightEvent.Clear();
    SpawnFirstBoatEvent.Clear();
    WinEvent.Clear();
    LoseEvent.Clear();
    DieBotEvent.Clear();
    NothingToFightEvent.Clear();
    AllBoatSpawned = false;
    MergeStage = false;
    StartFight = false;
    BlockSpawn = false;
}

void GameController::FightStart() {
    // With an empty board there would be nothing to launch and the level could never end; the
    // player has to buy first, and is told so.
    if (!BoatContainer::AnySavedArmy()) {
        NothingToFightEvent.Raise();
        return;
    }
    // The flag is set after the raise, so a handler that reads StartFight during the event still
    // sees false.
    StartFightEvent.Raise();
    StartFight = true;
}

void GameController::SpawnFirstBoat() { SpawnFirstBoatEvent.Raise(); }

void GameController::AllBoatSpawn() {
    AllBoatSpawnedEvent.Raise();
    AllBoatSpawned = true;
}

// Reports a unit's death; the second argument, false, says it was not a building. Going through
// the event lets the HUD refresh its counters as well as UpdateBot count the loss.
void GameController::DeadBot(bool enemy) { DieBotEvent.Raise(enemy, false); }

void GameController::Win() { WinEvent.Raise(); }
void GameController::Lose() { LoseEvent.Raise(); }

void GameController::OnCreated() {
    _linker = Engine::Scene::FindFirst<Linker>();
    if (!_linker) Engine::Log::Error("GameController: no HaldenScripts.Linker in the scene");

    // These flags are static and still hold the values of the previous level. MergeStage starts
    // true here and is cleared by the HUD shortly after the fight starts.
    AllBoatSpawned = false;
    MergeStage = true;
    StartFight = false;
    BlockSpawn = false;

    // The authored prices are those of a fresh save; once a price is saved, the saved one counts.
    priceMelee = LoadPrice("MeleePrice", StartPrice("priceMelee", priceMelee));
    // The authored value is read as the fallback before the assignment replaces it, so the member
    // holds the price in force from here on.
    priceRange = LoadPrice("RangePrice", StartPrice("priceRange", priceRange));

    // The callback captures this, so OnDestroyed must remove it before the controller goes away.
    Tarn::Databases::ProgressSave::AddResave(this, [this] {
        Engine::SaveStore::Save("PriceMelee", priceMelee);
        Engine::SaveStore::Save("PriceRange", priceRange);
        SavePrice();
    });

    StartFightEvent.Add(this, &GameController::ChangeState);
    DieBotEvent.Add(this, &GameController::UpdateBot);
    AllBoatSpawnedEvent.Add(this, &GameController::StartChecking);
}

void GameController::OnDestroyed() {
    Tarn::Databases::ProgressSave::RemoveResaves(this);
    StartFightEvent.Remove(this, &GameController::ChangeState);
    DieBotEvent.Remove(this, &GameController::UpdateBot);
    AllBoatSpawnedEvent.Remove(this, &GameController::StartChecking);
}

// OnCreated has loaded the prices by now, so the labels show the saved ones and not those authored
// in the scene.
void GameController::OnFirstFrame() {
    if (Linker* linker = _linker.Get())
        if (UIManager* ui = linker->uiManager.Get()) ui->UpdatePrice();
}

// Takes the length of the list, empty pointers included, and overwrites what UpdateBot has
// subtracted so far. The HUD calls it at the first launch.
void GameController::GetEnemyCount() { countEnemy = int32_t(enemyList.size()); }

void GameController::AddBuilding(Building* building) {
    buildingRed.emplace_back(building);
    // The count is set from the list, while UpdateCountBuilding lowers only the count. Register
    // buildings before the first one falls, or the fallen ones are counted again.
    countBuilding = int32_t(buildingRed.size());
}

void GameController::UpdateCountBuilding() {
    if (win || lose) return;
    // The old value tells whether this was the last building. With two standing, the first call
    // sees 2 and leaves 1; the second sees 1, leaves 0 and wins if no enemy unit is alive.
    const int32_t before = countBuilding--;
    if (countEnemy == 0 && before == 1) DecideWin();
}

// Pays the coins collected in moneyLose into the player's money. It does not reset moneyLose, so a
// second call pays again.
void GameController::GiveMoneyLose() {
    if (auto* db = CommonGameplayFacade::_db()) db->Money.SetValue(db->AddCoins(db->Money.Value(), moneyLose));
}

// One step up the price ladder: 50 gives 58, then 68, then 80. A result at or above MaxPrice
// becomes MaxPrice, which LoadPrice still accepts.
float GameController::NextPrice(float price) {
    // The product in float, as the ladder has always been computed; the rounding in double.
    const double next = std::nearbyint(double(price * kPriceFactor));
    return next >= double(MaxPrice) ? MaxPrice : float(next);
}

// Writes the same two keys that OnCreated loads, so the names must stay in step.
void GameController::SavePrice() {
    Engine::SaveStore::Save("MeleePrice", priceMelee);
    Engine::SaveStore::Save("RangePrice", priceRange);
}

void GameController::ChangeState() {
    if (Engine::Camera* merge = mergeCamera.Get()) merge->sceneObject().SetActive(false);
    if (Engine::Camera* island = islandCamera.Get()) island->sceneObject().SetActive(true);
}

// Finds the level's settings on first need and keeps them. While there are none each call searches
// again, but the error is logged once.
ConfigLevel* GameController::FindConfigLevel() {
    if (!_configLevel) _configLevel = Engine::Scene::FindFirst<ConfigLevel>();
    if (!_configLevel && !_configLevelMissingReported) {
        _configLevelMissingReported = true;
        Engine::Log::Error("GameController: no ConfigLevel in the scene; the last enemy unit does not win by itself");
    }
    return _configLevel.Get();
}

// Counts one dead unit. An enemy's death adds coins to moneyLose and can win a level without
// buildings; the death of the last player unit loses the level.
void GameController::UpdateBot(bool enemy, bool /*building*/) {
    if (win || lose) return;
    if (enemy) {
        ConfigLevel* config = FindConfigLevel();
        --countEnemy;
        moneyLose += Engine::Random::Range(2, 4);
        if (config && config->noBuilding && countEnemy == 0) DecideWin();
        return;
    }
    countGreen(countGreen() - 1);
    if (countGreen() > 0) return;
    // Unlike a win, the flag and the event come before the push.
    lose = true;
    Lose();
    PushNew<Tarn::Core::LoseState>();
    Dance();
}

void GameController::DecideWin() {
    // Everything the win records (the passed level, the reward owed, the level order) is one save.
    Tarn::Databases::ProgressSave::Run("win", [] { PushNew<Tarn::Core::WinState>(); });
    // Must be set before Dance, which picks the dancing side by this flag.
    win = true;
    Win();
    Dance();
}

// Makes the winning side dance: the enemies after a loss, the landed player units after a win.
// Units that no longer exist leave empty pointers, which are skipped.
void GameController::Dance() {
    if (lose)
        for (const auto& bot : enemyList)
            if (BotRoot* b = bot.Get()) b->Dance();
    if (win)
        for (const auto& bot : greenList)
            if (BotRoot* b = bot.Get()) b->Dance();
}

void GameController::StartChecking() { StartRoutine(CheckCenter()); }

// Keeps the Linker's centerUnits object at the middle of the landed player units. The loop has no
// end of its own, so each StartChecking call adds another one.
Engine::Routine GameController::CheckCenter() {
    for (;;) {
        // The wait comes first so that the continue below also passes through it; otherwise an
        // empty list would spin without ever yielding.
        co_await Engine::Wait(0.01f);
        if (greenList.empty()) continue;
        const Engine::Vec3 center = FindCenterOfTransforms(greenList);
        // Takes the new centre only if at least one unit is left. With none,
        // FindCenterOfTransforms gives the origin, and the target would jump there instead of
        // staying at the last centre.
        for (const auto& bot : greenList) {
            if (bot) {
                _oldCenter = center;
                break;
            }
        }
        if (Linker* linker = _linker.Get())
            if (Engine::Transform* target = linker->centerUnits.Get()) target->SetPosition(_oldCenter);
    }
}

// Returns the middle of the box around the units, not their average, so a crowd on one side does
// not pull it over. Units at x 0, 0 and 10 give 5, where the average would be about 3.3.
Engine::Vec3 GameController::FindCenterOfTransforms(const std::vector<Engine::Ptr<BotRoot>>& list) {
    bool any = false;
    Engine::Vec3 min{}, max{};
    for (const auto& entry : list) {
        BotRoot* bot = entry.Get();
        if (!bot) continue;
        const Engine::Vec3 p = bot->transform().position();
        // The first live unit sets both corners. Starting from zero instead would stretch the box
        // to the origin.
        if (!any) {
            min = max = p;
            any = true;
        } else {
            min = Engine::Vec3::Min(min, p);
            max = Engine::Vec3::Max(max, p);
        }
    }
    return any ? (min + max) * 0.5f : Engine::Vec3{};
}

}  // namespace HaldenScripts

ENGINE_REGISTER(HaldenScripts::GameController, Engine::Component)
