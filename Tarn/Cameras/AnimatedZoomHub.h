#pragma once
#include "Engine/Core/Ptr.h"
#include "Engine/Tweening/Ease.h"
#include "Tarn/Core/SmartScript.h"
#include "Tarn/Gameplay/UpdateType.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Transform;
class VirtualCamera;
}  // namespace Engine

namespace Tarn {

// Animates the camera distance of the virtual camera on its object by relative steps that add
// up: a child carrier "VirtualBlendable" holds the distance in its local x, blendable moves push
// it, and at the moment `_updateType` selects the distance is copied from it. Writing Zoom
// directly is therefore overwritten by the carrier at the next update.
class AnimatedZoomHub : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<AnimatedZoomHub>& t);

    Engine::Tweening::Ease _ease = Engine::Tweening::Ease::Linear;
    Tarn::Common::UpdateType _updateType = Tarn::Common::UpdateType::PerFrame;
    // For trying the zoom out in the inspector.
    float _to = 0;
    float _duration = 0;
    bool _playAtStart = false;
    Engine::Ptr<Engine::VirtualCamera> _transposer;  // the camera whose framing body is driven
    Engine::Ptr<Engine::Transform> _virtualBlendable;

    // Changes the distance by `to` over `duration` seconds, on top of any change still running.
    void AddRelativeZoom(float to, float duration);
    void AddRelativeZoomDebug() { AddRelativeZoom(_to, _duration); }

    // The camera distance itself (0 without a camera).
    float Zoom() const;
    void Zoom(float distance);

    void OnFirstFrame() override;
    void OnFrame() override {
        if (_updateType == Tarn::Common::UpdateType::PerFrame) Apply();
    }
    void OnPhysicsStep() override {
        if (_updateType == Tarn::Common::UpdateType::PerPhysicsStep) Apply();
    }
    void OnLateFrame() override {
        if (_updateType == Tarn::Common::UpdateType::AfterFrame) Apply();
    }

private:
    void Apply();
};

}  // namespace Tarn
