#include "Tarn/Cameras/TransformFreezer.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"

namespace Tarn::Common {

void TransformFreezer::Reflect(Engine::TypeBuilder<TransformFreezer>& t) {
    t.Field("freezeX", &TransformFreezer::freezeX)
        .Field("freezeY", &TransformFreezer::freezeY)
        .Field("freezeZ", &TransformFreezer::freezeZ)
        .Field("freezeRotation", &TransformFreezer::freezeRotation);
}

void TransformFreezer::OnCreated() {
    initialPosition = transform().position();
    initialRotation = transform().rotation();
}

void TransformFreezer::OnFrame() {
    Engine::Transform& t = transform();
    Engine::Vec3 p = t.position();
    if (freezeX) p.x = initialPosition.x;
    if (freezeY) p.y = initialPosition.y;
    if (freezeZ) p.z = initialPosition.z;
    t.SetPosition(p);
    if (freezeRotation) t.SetRotation(initialRotation);
}

}  // namespace Tarn::Common

ENGINE_REGISTER(Tarn::Common::TransformFreezer, Engine::Component)
