#pragma once
#include "App/Demos/DemoAgent.h"

// An enemy that runs from the first hunter in range.
class DemoPrey : public DemoAgent {
public:
    static void Reflect(Engine::TypeBuilder<DemoPrey>& t);

protected:
    int Direction() const override { return -1; }
    Engine::Transform* FindQuarry() const override;
};
