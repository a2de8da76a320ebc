/*
 * Swaps the material on the object's mesh view for a random one. The first frame finds and keeps
 * the view, and Apply draws and sets the material both then and on later presses of F.
 */
#include "Tarn/Gameplay/RandomMaterialApplier.h"

#include <span>

#include "Engine/Core/Register.h"
#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshView.h"
#include "Tarn/Utilities/EnumerableSugar.h"

namespace Tarn {

void RandomMaterialApplier::Reflect(Engine::TypeBuilder<RandomMaterialApplier>& t) {
    t.Field("_materials", &RandomMaterialApplier::_materials, "materials drawn from with equal chance; must not be empty");
}

void RandomMaterialApplier::OnFirstFrame() {
    _view = Get<Engine::MeshView>();
    if (!_view) {
        Engine::Log::Error("RandomMaterialApplier on " + sceneObject().name() + " found no MeshView");
        return;
    }
    Apply();
}

void RandomMaterialApplier::OnFrame() {
    // The view is tested on each press because the first frame may have found none.
    if (Engine::Input::KeyPressed(Engine::Key::F) && _view) Apply();
}

// Callers must have checked _view. The current material is not excluded from the draw, so a press
// may leave the look unchanged.
void RandomMaterialApplier::Apply() {
    const auto& material =
        Tarn::Utilities::EnumerableSugar::GetRandomElement(std::span<const Engine::Ptr<Engine::Material>>(_materials));
    _view->SetMaterial(material.Get());
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::RandomMaterialApplier, Tarn::Utilities::SmartScript)
