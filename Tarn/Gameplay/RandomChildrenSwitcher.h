#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// On the first frame, keeps one random direct child active (EnumerableSugar's random element)
// and the others inactive. Without children it fails with the random element's message and
// changes nothing.
class RandomChildrenSwitcher : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<RandomChildrenSwitcher>& t);

    Engine::Ptr<Engine::Transform> ActiveChild;

    void OnFirstFrame() override;
};

}  // namespace Tarn
