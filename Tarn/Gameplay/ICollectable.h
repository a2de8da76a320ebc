#pragma once

namespace Engine {
class SceneObject;
}

namespace Tarn::Gameplay {

// Something a CollectablesPicker can pick up once.
class ICollectable {
public:
    virtual ~ICollectable() = default;
    virtual bool IsPicked() const = 0;
    // `owner` is the picker's scene object.
    virtual void Pick(Engine::SceneObject* owner) = 0;
};

}  // namespace Tarn::Gameplay
