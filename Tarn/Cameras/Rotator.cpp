/*
 * Turns an object or its rigid body at a steady rate. OnCreated prepares the speed, the axis
 * vector and the body, and the update callback that matches the chosen moment then runs Step. A
 * change to speedFactor counts at the next step, while changes to the speed fields or the axis
 * wait for RecalculateSpeed or InitTorqueVector.
 */
#include "Tarn/Cameras/Rotator.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Math/Quat.h"
#include "Engine/Physics/RigidBody.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::Common {

void Rotator::Reflect(Engine::TypeBuilder<Rotator>& t) {
    t.Field("_speed", &Rotator::_speed, "range of degrees per second drawn from when isRandom is set")
        .Field("speed", &Rotator::speed, "degrees per second when isRandom is off")
        .Field("_randomizeSign", &Rotator::_randomizeSign, "give the drawn speed a random sign")
        .Field("_isLocal", &Rotator::_isLocal, "turn by adding to the Euler angles instead of rotating in the object's own frame")
        .Field("_axis", &Rotator::_axis, "rotation axis")
        .Field("_updateType", &Rotator::_updateType, "when the rotation step runs")
        .Field("_useBody", &Rotator::_useBody, "turn the rigid body on the same object instead of the transform")
        .Field("speedFactor", &Rotator::speedFactor, "multiplier on the speed")
        .Field("isRandom", &Rotator::isRandom, "draw the speed from _speed");
}

void Rotator::OnCreated() {
    _physicsBody = sceneObject().Get<Engine::RigidBody>();
    RecalculateSpeed();
    InitTorqueVector();
}

void Rotator::RecalculateSpeed() {
    const Engine::Vec2 range = Speed();
    // With isRandom off both ends are equal, so the draw gives speed itself. The random sign still
    // applies then: a speed of 90 can become -90.
    CalculatedSpeed = Engine::Random::Range(range.x, range.y);
    if (_randomizeSign) CalculatedSpeed *= float(Utilities::TarnMath::RandomSign());
}

void Rotator::Step() {
    // At 90 degrees per second, a factor of 2 and a frame of 0.02 seconds, the axis vector is
    // scaled by 3.6 degrees.
    const Engine::Vec3 step = _torqueVector * (CalculatedSpeed * speedFactor * Engine::Time::Delta());
    if (_useBody) {
        Engine::RigidBody* body = _physicsBody.Get();
        if (!body) {
            // The flag limits the error to one, as this branch is reached again at each step while
            // the body is missing.
            if (!_reportedNoBody) Engine::Log::Error("Rotator on " + sceneObject().name() + " turns its rigid body, and it has none");
            _reportedNoBody = true;
            return;
        }
        // The step is multiplied on the right, so the body turns about its own axis, not the
        // world's.
        body->TurnTo(body->rotation() * Engine::Quat::FromEuler(step));
    } else if (_isLocal) {
        Engine::Transform& t = transform();
        t.SetEulerAngles(t.eulerAngles() + step);
    } else {
        transform().Turn(step, Engine::Space::Self);
    }
}

}  // namespace Tarn::Common

ENGINE_REGISTER(Tarn::Common::Rotator, Engine::Component)
