#pragma once
#include <functional>
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

// Holds a set of bodies kinematic and releases a number of them on request.
class ChildNumericBodyHandler : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<ChildNumericBodyHandler>& t);

    bool _isFromTop = false;
    // Authored, or collected on first use (the bodies of the object and its active children).
    std::vector<Engine::Ptr<Engine::RigidBody>> _children;

    // Number of direct children.
    int ChildCount() const;
    // Makes `value` bodies (clamped to [0, number of bodies]) non-kinematic: from the start of
    // `_children`, or from its end with `_isFromTop`; `predicate` runs on each before it is
    // released. Bodies collected here on first use were not made kinematic on creation.
    void SetNonKinematicCount(int value, const std::function<void(Engine::RigidBody&)>& predicate = {});

    // Makes every authored body kinematic.
    void OnCreated() override;
};

}  // namespace Tarn
