/*
 * Exposes a unit's side and material to reflection and plays its victory dance.
 */
#include "Game/BotRoot.h"

#include "Engine/Animation/AnimationController.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Material.h"

void BotRoot::Reflect(Engine::TypeBuilder<BotRoot>& t) {
    t.Field("enemy", &BotRoot::enemy).Field("redMat", &BotRoot::redMat).Method("Dance", &BotRoot::Dance);
}

Engine::Material* BotRoot::EnemyMaterial() const { return redMat.Get(); }

void BotRoot::Dance() {
    // A draw of 0 gives Dance1 and 1 gives Dance2. The number is drawn even when the object has no
    // animator.
    const bool second = Engine::Random::Range(0, 2) == 1;
    if (auto* animator = sceneObject().Get<Engine::AnimationController>())
        animator->PlayState(second ? "Dance2" : "Dance1");
}

ENGINE_REGISTER(BotRoot, Engine::Component)
