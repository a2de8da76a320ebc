#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class Transform;
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace Engine

// A hand image that follows the pointer, shows and grows while the pointer is pressed, and fades
// and shrinks back on release.
class FingerCursor : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<FingerCursor>& t);

    Engine::Ptr<Engine::UiImage> _hand;
    Engine::Vec3 _followOffset{};  // added to the pointer's screen position
    bool _isAlwaysVisible = false;  // kept for the authored data; nothing reads it
    float _scaleDuration = 0;
    float _scaleTo = 0;
    float _fadeDuration = 0;
    float _fadeFrom = 0;  // kept for the authored data; nothing reads it

private:
    Engine::Ptr<Engine::Transform> _handTransform;
    Engine::Vec3 _startScale{};

public:
    void OnFirstFrame() override;
    void OnFrame() override;
};
