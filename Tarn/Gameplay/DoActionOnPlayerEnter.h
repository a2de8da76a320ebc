#pragma once
#include <cstdint>

#include "Engine/Content/AuthoredEvent.h"
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Raises `_action` when the player enters its trigger: on the first entry only with `_once`,
// on every entry without.
class DoActionOnPlayerEnter : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<DoActionOnPlayerEnter>& t);

    Engine::AuthoredEvent _action;
    bool _once = true;

    // Entries counted so far (with `_once`, at most one).
    int32_t PlayerEntersCount() const { return _playerEntersCount; }

    void OnTriggerBegin(Engine::Collider& other) override;

private:
    int32_t _playerEntersCount = 0;
};

}  // namespace Tarn
