#pragma once
#include <cstdint>
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Tarn/Gameplay/RingQueue.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn::Gameplay {

// A fixed ring of copies of one template: every spawn hands out the oldest copy, even one that
// is still in use, and puts it straight back at the tail.
class ObjectPool : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<ObjectPool>& t);

    // Destroys the copies of an earlier Init, then makes `size` inactive copies under this
    // object, each at the template's own world position.
    void Init(Engine::SceneObject* templateObject, int size);
    // Activates the oldest copy, stops its rigid body and returns it. Fails with
    // InvalidOperationError "Object pool isn't initialized!" before Init or without a template,
    // and with EmptyError when no live copy is left.
    virtual Engine::SceneObject& Spawn();

    Engine::Ptr<Engine::SceneObject> _templateObject;
    int32_t _size = 0;

private:
    std::optional<RingQueue<Engine::Ptr<Engine::SceneObject>>> _reservedObjects;
};

}  // namespace Tarn::Gameplay
