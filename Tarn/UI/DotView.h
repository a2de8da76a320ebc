#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Tarn/UI/BorrowedValue.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::UI {

class Dot;

// A row of pips showing a counter: the first `count` pips (in hierarchy order) filled, the rest
// empty, redrawn whenever the counter changes while the row is enabled.
class DotView : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<DotView>& t);

    std::vector<Engine::Ptr<Dot>> _dots;

    // The counter, with the object that owns it (so that a teardown that takes the owner first
    // leaves nothing to unsubscribe from).
    virtual BorrowedValue<int32_t> Trackable() = 0;

    // A count above the number of pips fills them all; zero or less fills none.
    void Redraw(int32_t count);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    BorrowedValue<int32_t> _trackable;
};

}  // namespace Tarn::UI
