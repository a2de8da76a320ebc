#pragma once
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Tween.h"
#include "Tarn/Gameplay/UnitRootView.h"

namespace Engine {
class AnimationController;
class SceneObject;
class Collider;
class Material;
class NavAgent;
class ParticleEffect;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn::Gameplay {
class Health;
}

namespace HaldenScripts {
class GameController;
class Linker;
}  // namespace HaldenScripts

class BotConfig;
class BotFightHub;
class BotMergeHub;
class BotMovement;

// The root of one unit of either side: ties its parts together, takes its numbers from the unit
// catalogue, registers enemy units with the match controller, reacts to hits and death, and
// plays the winners' dances.
class BotRoot : public Engine::Component, public Tarn::Gameplay::UnitRootView {
public:
    enum class AttackType { melee = 0, range = 1 };

    static void Reflect(Engine::TypeBuilder<BotRoot>& t);

    bool enemy = false;
    AttackType attackType = AttackType::melee;
    int32_t level = 0;  // index into the catalogue row of its kind
    Engine::Ptr<Engine::NavAgent> agent;
    Engine::Ptr<Engine::AnimationController> animator;
    Engine::Ptr<Engine::Collider> colliderChar;
    Engine::Ptr<BotFightHub> botFight;
    Engine::Ptr<BotMergeHub> botMerge;  // empty for enemy units
    Engine::Ptr<BotMovement> botMovement;
    Engine::Ptr<BotConfig> botConfig;
    Engine::Ptr<Tarn::Gameplay::Health> health;
    Engine::Ptr<Engine::Material> redMat;  // the enemy side's material, given by Health on creation
    Engine::Ptr<Engine::ParticleEffect> blueHit;  // a player unit's blow lands
    Engine::Ptr<Engine::ParticleEffect> redHit;   // an enemy unit's blow lands
    Engine::Ptr<Engine::SceneObject> levelBadge;  // the level badge over the unit, hidden once it dies
    float damage = 0;
    float speed = 0;
    bool onBoat = false;
    bool dead = false;
    bool exitBoat = false;
    Engine::Ptr<HaldenScripts::Linker> linker;
    Engine::Tweening::Tween _punchTween;
    Engine::Vec3 _startScale{};

    void InitData();
    // Fight start: the enemy grows back after a short random delay, unit by unit.
    void StartScaled();
    void ScaleEnemy();
    void AddGreenToList();
    void GiveDamage(float damaged);
    void Dead();
    // One of the two dances of the winners, drawn with equal chance.
    void Dance();

    // The level's match controller: the Linker's, or the scene's first without a Linker.
    HaldenScripts::GameController* Controller() const;

    bool IsEnemyUnit() const override { return enemy; }
    Engine::Material* EnemyMaterial() const override;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    bool _subscribed = false;
};
