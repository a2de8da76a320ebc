#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class WorldText;
template <class T>
class TypeBuilder;
}  // namespace Engine

class Gatherer;

// Shows the load of the gatherer it sits on (its own object or a parent's) as a number.
class GatheredText : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<GatheredText>& t);

    Engine::Ptr<Engine::WorldText> _text;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void Show(int amount);
    Engine::Ptr<Gatherer> _gatherer;
};
