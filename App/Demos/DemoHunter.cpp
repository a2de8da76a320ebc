/*
 * Supplies the hunter's quarry from the hasher's enemies; without a hasher there is none, so it
 * keeps wandering.
 */
#include "App/Demos/DemoHunter.h"

#include "AI/Agents/UnitHasher.h"
#include "Engine/Core/Register.h"
#include "Tarn/Gameplay/Enemy.h"

void DemoHunter::Reflect(Engine::TypeBuilder<DemoHunter>&) {}

Engine::Transform* DemoHunter::FindQuarry() const {
    if (!_hasher) return nullptr;
    return GetNearest(_hasher->Enemies(), _range);
}

ENGINE_REGISTER(DemoHunter, DemoAgent)
