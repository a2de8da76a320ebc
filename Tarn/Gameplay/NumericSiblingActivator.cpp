/*
 * Sets how many direct children are active by switching all of them off and then the wanted number
 * on, counted from either end.
 */
#include "Tarn/Gameplay/NumericSiblingActivator.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"

namespace Tarn {

void NumericSiblingActivator::Reflect(Engine::TypeBuilder<NumericSiblingActivator>& t) {
    t.Field("_isFromTopToBottom", &NumericSiblingActivator::_isFromTopToBottom, "keep the first children active; off: the last ones");
}

void NumericSiblingActivator::ActiveChildrenCount(int value) {
    // A copy: switching a child on may run its callbacks, which may reorder the siblings.
    const std::vector<Engine::Transform*> children = transform().children();
    const int count = int(children.size());
    for (Engine::Transform* child : children) child->sceneObject().SetActive(false);
    // Keeps the indices below within the list, also for negative or too large requests.
    value = std::clamp(value, 0, count);
    for (int i = 0; i < value; ++i) {
        // With five children and a value of 2, this picks indices 0 and 1, or else 4 and 3.
        Engine::Transform* child = _isFromTopToBottom ? children[size_t(i)] : children[size_t(count - 1 - i)];
        child->sceneObject().SetActive(true);
    }
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::NumericSiblingActivator, Tarn::Utilities::SmartScript)
