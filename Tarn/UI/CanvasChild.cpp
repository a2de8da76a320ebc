#include "Tarn/UI/CanvasChild.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"

namespace Tarn::UI {

void CanvasChild::OnFirstFrame() {
    Engine::Canvas* canvas = Engine::Scene::FindFirst<Engine::Canvas>();
    if (!canvas) return;
    Engine::Transform& target = canvas->transform();
    // A canvas on this object or below it cannot become its parent.
    if (target.IsChildOf(transform())) return;
    transform().SetParent(&target, true);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::CanvasChild, Engine::Component)
