/*
 * Freezes authored bodies at creation and later hands a chosen number of them back to the
 * simulation. OnCreated and SetNonKinematicCount share _children, whose order decides which bodies
 * go first.
 */
#include "Tarn/Gameplay/ChildNumericBodyHandler.h"

#include <algorithm>

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/RigidBody.h"

namespace Tarn {

void ChildNumericBodyHandler::Reflect(Engine::TypeBuilder<ChildNumericBodyHandler>& t) {
    t.Field("_isFromTop", &ChildNumericBodyHandler::_isFromTop, "release bodies from the end of _children; off: from its start").Field("_children", &ChildNumericBodyHandler::_children, "bodies held kinematic on creation and released by count (empty: the bodies of the object and its active children, collected on first release and not made kinematic)");
}

int ChildNumericBodyHandler::ChildCount() const { return transform().childCount(); }

void ChildNumericBodyHandler::OnCreated() {
    for (auto& body : _children)
        if (Engine::RigidBody* b = body.Get()) b->SetKinematic(true);
}

void ChildNumericBodyHandler::SetNonKinematicCount(int value, const std::function<void(Engine::RigidBody&)>& predicate) {
    // An empty list is filled here and then kept, so later calls count over the same bodies in the
    // same order.
    if (_children.empty())
        for (Engine::RigidBody* body : ChildrenGets<Engine::RigidBody>()) _children.emplace_back(body);
    const int count = int(_children.size());
    value = std::clamp(value, 0, count);
    // Each call starts again from the same end: with five bodies and _isFromTop, a value of 2
    // takes indices 4 and 3, and a later 3 takes 4, 3 and 2. The predicate therefore runs again on
    // bodies already released, and a smaller value freezes nothing again.
    for (int i = 0; i < value; ++i) {
        Engine::RigidBody* body = _children[size_t(_isFromTop ? count - 1 - i : i)].Get();
        // An expired entry still uses up one of the requested releases.
        if (!body) continue;
        if (predicate) predicate(*body);
        body->SetKinematic(false);
    }
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::ChildNumericBodyHandler, Tarn::Utilities::SmartScript)
