#pragma once
#include "App/Demos/DemoAgent.h"

// Chases the first prey among the hasher's enemies.
class DemoHunter : public DemoAgent {
public:
    static void Reflect(Engine::TypeBuilder<DemoHunter>& t);

protected:
    int Direction() const override { return +1; }
    Engine::Transform* FindQuarry() const override;
};
