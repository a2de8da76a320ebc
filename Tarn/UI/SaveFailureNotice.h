#pragma once
#include <string>

#include "Engine/Core/Component.h"

namespace Engine {
class UiText;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn::UI {

// The on-screen word that progress is not being saved: "progress could not be saved: <why>" near
// the top of the screen (below the money and the level), over everything, with a Retry button
// that saves the whole state of the game again. It appears in whatever scene is loaded while the
// last save failed, and goes once a save (or the retry) succeeds. Made in code: every launch has
// it, no content needed.
class SaveFailureNotice final : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SaveFailureNotice>& t);

    static constexpr const char* ObjectName = "SaveFailureNotice";

    // Shows the notice in the active scene when a save has failed and removes it when not; run
    // once a frame for every application.
    static void Update();

    const std::string& message() const { return _message; }
    void Retry();

private:
    static SaveFailureNotice& Create();

    std::string _message;
    Engine::UiText* _text = nullptr;
};

}  // namespace Tarn::UI
