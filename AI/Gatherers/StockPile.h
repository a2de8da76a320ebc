#pragma once
#include "Engine/Animation/AnimationController.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class UiText;
template <class T>
class TypeBuilder;
}  // namespace Engine

// Where gatherers unload: counts what it holds, shows it as "held/capacity" on a label that
// follows it on the screen and drives the "Pct" parameter of its animation.
class StockPile : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<StockPile>& t);

    static const Engine::AnimationParamId Pct;
    Engine::Ptr<Engine::UiText> _stockpileText;  // authored
    int _maxHeld = 2000;
    Engine::Ptr<Engine::AnimationController> _animator;
    int _gathered = 0;  // counted from 0 on every enable

    void Add();

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
};
