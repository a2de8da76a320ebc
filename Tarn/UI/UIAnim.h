#pragma once
#include "Engine/Core/Component.h"
#include "Tarn/UI/UIEvent.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::UI {

// A small feedback animation of a button: Positive on press (or enter), Negative on release (or
// exit) of the TarnButton on the same object. Every enable binds the two again and nothing ever
// unbinds them, so each further enable makes every press run the animation once more.
class UIAnim : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<UIAnim>& t);

    UIEvent eventType = UIEvent::Click;

    void OnEnabled() override;

protected:
    float duration = 0.2f;

    // Towards the pressed or hovered look, and back.
    virtual void Positive() = 0;
    virtual void Negative() = 0;

    // A negative duration acts as 0.
    float Duration() const;

private:
    bool IsButtonRequired() const { return eventType == UIEvent::Click || eventType == UIEvent::Hover; }
};

}  // namespace Tarn::UI
