/*
 * Mirrors the progress save's last failure on screen. A hook at the end of each frame compares the
 * failure text with the notice held by the application's module, and creates, updates or destroys
 * the notice to match. The notice is built entirely in code, and its button asks the save to try
 * again.
 */
#include "Tarn/UI/SaveFailureNotice.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "Tarn/Databases/ProgressSave.h"

namespace Tarn::UI {

namespace {

using Tarn::Databases::ProgressSave;

constexpr int kSortingOrder = 30000;  // above every authored canvas

// Anchors are fractions of the parent's rectangle, and with a zero size delta the element fills
// exactly the area between them, so the layout follows the screen size.
Engine::UiRect& Stretch(Engine::SceneObject& o, Engine::Vec2 min, Engine::Vec2 max) {
    auto* r = o.Add<Engine::UiRect>();
    r->SetAnchors(min, max);
    r->SetSizeDelta({0, 0});
    r->SetAnchoredPosition({0, 0});
    return *r;
}

Engine::UiText& Label(Engine::SceneObject& o, const std::string& text, int size) {
    auto* t = o.Add<Engine::UiText>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetWrap(true);
    t->SetAlignment(Engine::TextAlignment::MiddleCenter);
    t->SetColor(Engine::Color::White());
    // Text takes no pointer hits; otherwise the caption, which covers the whole Retry button,
    // would lie in the way of its clicks.
    t->SetRaycastTarget(false);
    return *t;
}

// The notice of the running application; it goes with its scene and is made again in the next.
struct NoticeWorld final : Engine::EngineModule {
    Engine::Ptr<SaveFailureNotice> notice;
};

// Once a frame, after the frame's own work, for every application.
const bool registered = [] {
    // Runs while the constant is being initialized, so no other code has to call for the
    // registration.
    Engine::Application::RegisterWorldModule([](Engine::Application& app) {
        app.Module<NoticeWorld>();
        app.AddHook(Engine::FrameHook::EndOfFrame, [] { SaveFailureNotice::Update(); });
    });
    return true;
}();

}  // namespace

void SaveFailureNotice::Reflect(Engine::TypeBuilder<SaveFailureNotice>&) {}

void SaveFailureNotice::Update() {
    const std::string& failure = ProgressSave::LastFailure();
    // A reference into the module, so the assignments below change the stored handle itself. The
    // handle reads null once its notice is gone, for instance with its scene, and a lasting
    // failure then builds a new one.
    Engine::Ptr<SaveFailureNotice>& current = Engine::Application::Current().Module<NoticeWorld>().notice;
    SaveFailureNotice* notice = current.Get();
    if (failure.empty()) {
        if (notice) Engine::Destroy(&notice->sceneObject());
        current = nullptr;
        return;
    }
    if (!notice) {
        notice = &Create();
        current = notice;
    }
    // The text is set only when the message differs, not every frame. A new notice starts with an
    // empty label and gets its message here in the same pass.
    if (notice->_message != failure) {
        notice->_message = failure;
        if (notice->_text) notice->_text->SetText(failure);
    }
}

SaveFailureNotice& SaveFailureNotice::Create() {
    Engine::Scene& scene = Engine::Application::Current().ActiveScene();
    Engine::SceneObject& root = scene.Create(ObjectName);
    auto* canvas = root.Add<Engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* notice = root.Add<SaveFailureNotice>();

    // A dark band across the screen below its top tenth, which keeps the money and the level in
    // sight: the message, and Retry at its right.
    Engine::SceneObject& band = scene.Create("Band", &root.transform());
    Stretch(band, {0, 0.7f}, {1, 0.9f});
    auto* shade = band.Add<Engine::UiImage>();
    shade->SetColor({0.55f, 0.05f, 0.05f, 0.92f});

    Engine::SceneObject& message = scene.Create("Message", &band.transform());
    // Fractions of the band, not the screen: the band is 20% of the screen high, so the message
    // gets 0.9 * 20% = 18%. It ends at 0.72 and Retry starts at 0.76, which leaves a gap between
    // them.
    Stretch(message, {0.03f, 0.05f}, {0.72f, 0.95f});
    notice->_text = &Label(message, "", 30);

    Engine::SceneObject& retry = scene.Create("Retry", &band.transform());
    Stretch(retry, {0.76f, 0.25f}, {0.97f, 0.75f});
    auto* face = retry.Add<Engine::UiImage>();
    face->SetColor({0.95f, 0.95f, 0.95f, 1});
    auto* button = retry.Add<Engine::UiButton>();
    // The click callback holds a handle instead of the raw pointer, so it does nothing once the
    // notice is gone.
    const Engine::Ptr<SaveFailureNotice> self(notice);
    button->onClick.runtime.Add(button, std::function<void()>([self] {
        if (self) self->Retry();
    }));
    Engine::SceneObject& caption = scene.Create("Caption", &retry.transform());
    Stretch(caption, {0, 0}, {1, 1});
    Label(caption, "Retry", 34).SetColor({0.55f, 0.05f, 0.05f, 1});
    return *notice;
}

void SaveFailureNotice::Retry() {
    // After a failed retry the notice stays, and the next Update shows the new message if it
    // changed.
    if (ProgressSave::Retry()) Engine::Destroy(&sceneObject());
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::SaveFailureNotice, Engine::Component)
