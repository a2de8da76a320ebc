/*
 * Supplies the prey's quarry by searching the scene for hunters on each call, so no list is kept.
 */
#include "App/Demos/DemoPrey.h"

#include "App/Demos/DemoHunter.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"

void DemoPrey::Reflect(Engine::TypeBuilder<DemoPrey>&) {}

Engine::Transform* DemoPrey::FindQuarry() const { return GetNearest(Engine::Scene::FindAll<DemoHunter>(), _range); }

ENGINE_REGISTER(DemoPrey, DemoAgent)
