#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class Transform;
}

namespace Tarn {

// Follows its parent's movement but not its turns: on the first frame the object leaves its
// parent (keeping its world placement) and from then on sits at the former parent's world
// position plus its local position of that moment. Once the former parent is gone it stays
// where it is.
class RotationIgnorer : public Engine::Component {
public:
    void OnFirstFrame() override;
    void OnFrame() override;

    Engine::Ptr<Engine::Transform> _target;
    Engine::Vec3 _originalSwift;
};

}  // namespace Tarn
