#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

// A pile that gatherers harvest one unit at a time: it shrinks with what is left and switches
// itself off when empty.
class GatherableResource : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<GatherableResource>& t);

    int _totalAvailable = 20;
    int _available = 0;  // what is left; the total on every enable

    bool IsDepleted() const { return _available <= 0; }
    // One unit off the pile; false when it is empty.
    bool Take();
    // Sets what is left without resizing.
    void SetAvailable(int amount) { _available = amount; }
    // Moves the pile onto the nearest navigation mesh point within 5 units, if there is one.
    void Snap();

    void OnEnabled() override;

private:
    void Resize();
};
