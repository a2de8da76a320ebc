#pragma once
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Box3.h"
#include "Engine/Math/Mat4.h"
#include "Engine/Rendering/Material.h"

namespace Engine {

// Base of everything drawn in the world: mesh and sprite views, particle effects, trails. Holds
// the shared materials (one per slot) and, once code writes to a slot, that view's own copy of
// the slot's material, so that flashing one unit leaves every other unit alone.
class RenderView : public Component {
public:
    std::vector<Ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  // draws in ascending order among transparent views

    static void Reflect(TypeBuilder<RenderView>& b);

    // The shared material of slot 0 (null when none is set or it is gone).
    Material* sharedMaterial() const;
    // Sets the shared material of slot 0 and drops this view's own copy of that slot.
    void SetMaterial(Material* material);
    void SetMaterials(std::vector<Ptr<Material>> shared);
    size_t MaterialCount() const { return std::max({size_t(1), materials.size(), ShapeSlots()}); }

    // This view's own material of a slot, copied from the shared one (or a default white
    // material) on first use; later calls return the same copy.
    Material& material() { return MaterialAt(0); }
    Material& MaterialAt(size_t slot);
    bool HasOwnMaterial(size_t slot = 0) const;
    // What a slot is drawn with: the own copy if there is one, else the shared material (null
    // when neither exists).
    const Material* DrawMaterial(size_t slot = 0) const;

    // Reads a colour property without making a copy; writing makes the copy first.
    Color GetColor(std::string_view property, size_t slot = 0) const;
    void SetColor(std::string_view property, Color value, size_t slot = 0);

    // World-space bounds.
    virtual Box3 bounds() const;
    // Bounds in the object's own space; the views that have a shape override it.
    virtual Box3 localBounds() const { return Box3(); }

    // The axis-aligned box around `local` carried through `m`.
    static Box3 TransformBounds(const Box3& local, const Mat4& m);

    // Every view that exists in the process, live or not, in no particular order. Kept from
    // construction to destruction, so a subclass's own enable callbacks cannot drop a view;
    // drawing filters by IsActiveAndEnabled().
    static const std::vector<RenderView*>& All();

    ~RenderView() override;

protected:
    RenderView();
    // The material slots the drawn shape brings (a mesh asset's parts), and the material a slot
    // without one of the view's falls back to.
    virtual size_t ShapeSlots() const { return 0; }
    virtual const Material* ShapeMaterial(size_t) const { return nullptr; }

private:
    std::vector<std::unique_ptr<Material>> _own;  // by slot; null where the shared one is used
    size_t _registrySlot = 0;
};

}  // namespace Engine
