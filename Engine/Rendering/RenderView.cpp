/*
 * Keeps a process-wide list of views and decides which material each slot of a view is drawn with.
 * A slot resolves to the view's own copy first, then the shared material, then the one its shape
 * supplies. Reading follows that chain without changing anything, while writing goes through
 * MaterialAt, which makes the copy.
 */
#include "Engine/Rendering/RenderView.h"

#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"

namespace Engine {

namespace {
std::vector<RenderView*>& Registry() {
    // Never destroyed: views held in static storage may outlive any static list.
    static auto* views = new std::vector<RenderView*>();
    return *views;
}
}  // namespace

RenderView::RenderView() {
    auto& views = Registry();
    _registrySlot = views.size();
    views.push_back(this);
}

RenderView::~RenderView() {
    // Removes the view in constant time by moving the last one into its place: destroying A in {A,
    // B, C} leaves {C, B}. The moved view's slot must be updated too, or its own removal would hit
    // the wrong entry. A view that is already last just overwrites itself before the pop.
    auto& views = Registry();
    RenderView* last = views.back();
    views[_registrySlot] = last;
    last->_registrySlot = _registrySlot;
    views.pop_back();
}

const std::vector<RenderView*>& RenderView::All() { return Registry(); }

void RenderView::Reflect(TypeBuilder<RenderView>& b) {
    b.Field("materials", &RenderView::materials,
            "shared materials, one per slot; slot 0 tints sprites, particles and trails; on a mesh view each slot "
            "is one part of the mesh file, and an empty slot takes the file's own material (else plain white)")
        .Field("castShadows", &RenderView::castShadows, "kept for code that reads it; the renderer draws no shadows")
        .Field("receiveShadows", &RenderView::receiveShadows, "kept for code that reads it; the renderer draws no shadows")
        .Field("sortingOrder", &RenderView::sortingOrder,
               "order among transparent views, lowest drawn first (under the others); equal orders draw farthest first; "
               "opaque meshes ignore it");
}

Material* RenderView::sharedMaterial() const { return materials.empty() ? nullptr : materials[0].Get(); }

void RenderView::SetMaterial(Material* material) {
    if (materials.empty()) materials.emplace_back();
    materials[0] = material;
    // Without this the old copy would go on hiding the new shared material, because DrawMaterial
    // prefers it. References obtained from MaterialAt(0) end here.
    if (!_own.empty()) _own[0].reset();
}

void RenderView::SetMaterials(std::vector<Ptr<Material>> shared) {
    materials = std::move(shared);
    _own.clear();
}

Material& RenderView::MaterialAt(size_t slot) {
    if (slot >= MaterialCount()) throw IndexError("Material slot " + std::to_string(slot) + " is out of range for " + ToString() + ".");
    // Growing the list moves only the pointers, so references handed out for other slots stay
    // valid.
    if (_own.size() <= slot) _own.resize(slot + 1);
    if (!_own[slot]) {
        const Material* shared = slot < materials.size() ? materials[slot].Get() : nullptr;
        // An empty slot copies what DrawMaterial would have shown, so the first write does not
        // change the look beyond the property written.
        if (!shared) shared = ShapeMaterial(slot);
        if (shared) {
            _own[slot] = shared->Clone();
        } else {
            _own[slot] = std::make_unique<Material>();
            _own[slot]->SetName("Default (Instance)");
        }
    }
    return *_own[slot];
}

bool RenderView::HasOwnMaterial(size_t slot) const { return slot < _own.size() && _own[slot]; }

const Material* RenderView::DrawMaterial(size_t slot) const {
    if (HasOwnMaterial(slot)) return _own[slot].get();
    const Material* shared = slot < materials.size() ? materials[slot].Get() : nullptr;
    return shared ? shared : ShapeMaterial(slot);
}

Color RenderView::GetColor(std::string_view property, size_t slot) const {
    const Material* m = DrawMaterial(slot);
    if (m) return m->GetColor(property);
    // With no material at all, the main colour reads as white and every other property as black.
    return property == Material::kMainColor ? Color::White() : Color::Black();
}

void RenderView::SetColor(std::string_view property, Color value, size_t slot) {
    MaterialAt(slot).SetColor(property, value);
}

Box3 RenderView::TransformBounds(const Box3& local, const Mat4& m) {
    Box3 out;
    out.center = m.MultiplyPoint3x4(local.center);
    for (int r = 0; r < 3; ++r) {
        float e = 0;
        // Absolute values make each axis add its full reach, whichever way it points. A quarter
        // turn about Z takes extents (1, 2, 0) to (2, 1, 0), although one matrix entry is -1.
        for (int c = 0; c < 3; ++c) e += std::fabs(m.At(r, c)) * local.extents[c];
        out.extents[r] = e;
    }
    return out;
}

Box3 RenderView::bounds() const { return TransformBounds(localBounds(), transform().localToWorld()); }

}  // namespace Engine

ENGINE_REGISTER(Engine::RenderView, Engine::Component)
