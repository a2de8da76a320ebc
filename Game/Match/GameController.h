#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace Engine

class BotData;
class BotRoot;
class Building;
class ConfigLevel;

namespace HaldenScripts {

class Linker;

// The rules of one match: the stage flags and events through which the game-rule components
// talk, the unit prices, both sides' lists and counters, and the win and lose decisions, which
// hand the level to the state machine (WinState / LoseState).
class GameController : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<GameController>& t);

    // Process-wide: every level's components meet here. The flags are reset by each new
    // controller; the events keep their subscribers until those remove themselves.
    static inline Engine::Event<> AllBoatSpawnedEvent;
    static inline Engine::Event<> StartFightEvent;
    static inline Engine::Event<> SpawnFirstBoatEvent;
    static inline Engine::Event<> WinEvent;
    static inline Engine::Event<> LoseEvent;
    static inline Engine::Event<bool, bool> DieBotEvent;  // (enemy, building)
    // FIGHT was pressed with nothing on the board to send.
    static inline Engine::Event<> NothingToFightEvent;
    static inline bool AllBoatSpawned = false;
    static inline bool MergeStage = false;
    static inline bool StartFight = false;
    static inline bool BlockSpawn = false;

    // Back to the state of a fresh process: no subscribers, every flag false. The game itself
    // never needs it (each controller resets the flags); tests do, between cases.
    static void ClearStatics();

    static void FightStart();
    static void SpawnFirstBoat();
    static void AllBoatSpawn();
    static void DeadBot(bool enemy);

    Engine::Ptr<BotData> botData;
    int32_t countEnemy = 0;

private:
    int32_t _countGreen = 0;

public:
    int32_t countGreen() const { return _countGreen; }
    void countGreen(int32_t value) { _countGreen = value; }
    int32_t countBuilding = 0;
    // The current prices. Authored, they are the start prices of a fresh save; on creation the
    // prices saved under "MeleePrice" and "RangePrice" replace them. Prices are whole numbers of
    // coins; a purchase raises its kind's price by 17 %, rounded half to even, up to MaxPrice,
    // where it stays. A saved price above MaxPrice is damage.
    static constexpr float MaxPrice = 2147483648.0f;  // 2^31 coins
    static float NextPrice(float price);
    float priceRange = 50;
    float priceMelee = 50;
    std::vector<Engine::Ptr<BotRoot>> greenList;
    std::vector<Engine::Ptr<BotRoot>> enemyList;
    std::vector<Engine::Ptr<Building>> buildingRed;
    Engine::Ptr<Engine::Camera> mergeCamera;
    Engine::Ptr<Engine::Camera> islandCamera;
    bool win = false;
    bool lose = false;
    int32_t moneyLose = 0;

    void GetEnemyCount();
    void AddBuilding(Building* building);
    void UpdateCountBuilding();
    void GiveMoneyLose();
    void SavePrice();

    // Event handlers.
    void ChangeState();
    void UpdateBot(bool enemy, bool building);
    void Dance();
    void StartChecking();

    // Centre of the axis-aligned box around the entries that still exist (the midpoint of the
    // extremes, not the average); zero when none exists.
    static Engine::Vec3 FindCenterOfTransforms(const std::vector<Engine::Ptr<BotRoot>>& list);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    static void Win();
    static void Lose();

    Engine::Routine CheckCenter();
    ConfigLevel* FindConfigLevel();
    void DecideWin();

    Engine::Ptr<Linker> _linker;
    Engine::Ptr<ConfigLevel> _configLevel;
    Engine::Vec3 _oldCenter{};
    bool _configLevelMissingReported = false;
};

}  // namespace HaldenScripts
