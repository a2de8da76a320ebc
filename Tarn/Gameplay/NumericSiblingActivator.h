#pragma once
#include "Tarn/Core/SmartScript.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Keeps a number of its direct children active: the first ones in sibling order when
// `_isFromTopToBottom` is set, otherwise the last ones.
class NumericSiblingActivator : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<NumericSiblingActivator>& t);

    bool _isFromTopToBottom = false;

    // Deactivates every direct child, then activates `value` of them (clamped to
    // [0, number of children]).
    void ActiveChildrenCount(int value);
};

}  // namespace Tarn
