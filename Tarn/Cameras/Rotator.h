#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"
#include "Tarn/Animations/Axis.h"
#include "Tarn/Gameplay/UpdateType.h"

namespace Engine {
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn::Common {

// Spins its object about one axis at `CalculatedSpeed` × `speedFactor` degrees per second, at
// the moment `_updateType` chooses (in a physics step the frame's duration is the fixed step):
// through the rigid body on the object with `_useBody` (one error and no turn without one), by
// adding to the world Euler angles with `_isLocal`, else in the object's own frame.
class Rotator : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Rotator>& t);

    Engine::Vec2 _speed{0, 0};  // degrees per second, the range drawn from with isRandom
    float speed = 0;            // degrees per second otherwise
    bool _randomizeSign = false;
    bool _isLocal = false;
    Axis _axis = Axis::Z;
    UpdateType _updateType = UpdateType::PerFrame;
    bool _useBody = false;
    float speedFactor = 1;
    float CalculatedSpeed = 0;  // drawn on creation
    bool isRandom = false;
    Engine::Vec3 _torqueVector = AxisVector(Axis::Z);
    Engine::Ptr<Engine::RigidBody> _physicsBody;

    // The range the speed is drawn from: `_speed` with isRandom, else (speed, speed).
    Engine::Vec2 Speed() const { return isRandom ? _speed : Engine::Vec2{speed, speed}; }
    // Draws CalculatedSpeed uniformly from Speed(), with a random sign when `_randomizeSign`.
    void RecalculateSpeed();
    // Toggles isRandom; the speed in use stays until RecalculateSpeed.
    void SwitchRandomness() { isRandom = !isRandom; }
    void InitTorqueVector() { _torqueVector = AxisVector(_axis); }

    void OnCreated() override;
    void OnFrame() override {
        if (_updateType == UpdateType::PerFrame) Step();
    }
    void OnPhysicsStep() override {
        if (_updateType == UpdateType::PerPhysicsStep) Step();
    }
    void OnLateFrame() override {
        if (_updateType == UpdateType::AfterFrame) Step();
    }

private:
    void Step();

    bool _reportedNoBody = false;
};

}  // namespace Tarn::Common
