#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
class Material;
class MeshView;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

// Gives the mesh view of its object a random material of `_materials` on the first frame, and
// again whenever the F key goes down. Without a mesh view it logs one error and does nothing;
// an empty list fails with the random element's message and changes nothing.
class RandomMaterialApplier : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<RandomMaterialApplier>& t);

    std::vector<Engine::Ptr<Engine::Material>> _materials;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Apply();

    Engine::Ptr<Engine::MeshView> _view;
};

}  // namespace Tarn
