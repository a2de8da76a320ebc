/*
 * Answers what the UI groups on an object and its ancestors add up to. The three queries share one
 * walk up the transform parents and differ in how they fold the groups: a product for alpha, a
 * logical and for the flags. Nothing is cached, so a changed group or parent shows at the next
 * query, at the cost of a walk per call.
 */
#include "Engine/UI/UiGroup.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/MathUtil.h"

namespace Engine {

ENGINE_REGISTER(UiGroup, Component)

void UiGroup::Reflect(TypeBuilder<UiGroup>& type) {
    type.Field("alpha", &UiGroup::_alpha,
               "0..1, multiplies the alpha of every graphic below; 0 hides them, but they still take the pointer "
               "while blocksRaycasts is on")
        .Field("interactable", &UiGroup::_interactable,
               "off makes every button and slider below non-interactable (tinting buttons show their disabledColor)")
        .Field("blocksRaycasts", &UiGroup::_blocksRaycasts,
               "off: no graphic below takes the pointer, which passes to whatever lies under them")
        .Field("ignoreParentGroups", &UiGroup::_ignoreParentGroups,
               "the groups above this object no longer count for the subtree: alpha and flags start from here");
}

void UiGroup::SetAlpha(float a) { _alpha = Math::Clamp01(a); }

namespace {
// Calls fn for every group that applies to the object, nearest first.
template <class F>
void ForGroups(const SceneObject& object, F&& fn) {
    const TypeInfo& groupType = TypeInfo::Of<UiGroup>();
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->sceneObject().components()) {
            if (&c->Type() != &groupType) continue;  // the class is final: an exact type check suffices
            auto* g = static_cast<UiGroup*>(c.get());
            // A disabled group is skipped before its ignoreParentGroups is read, so it cannot end
            // the walk either.
            if (!g->IsActiveAndEnabled()) continue;
            fn(*g);
            stop = stop || g->ignoreParentGroups();
        }
        // Tested after the object's components are through, so groups beside the stopping one
        // still count; the walk ends before the parent. A group of 0.5 that ignores its parents
        // gives 0.5 under a group of 0.2, not 0.1.
        if (stop) return;
    }
}
}  // namespace

float UiGroup::AlphaAt(const SceneObject& object) {
    // With no group the starting value 1 remains and alpha is unchanged.
    float a = 1;
    ForGroups(object, [&](const UiGroup& g) { a *= g.alpha(); });
    return a;
}

bool UiGroup::InteractableAt(const SceneObject& object) {
    bool on = true;
    ForGroups(object, [&](const UiGroup& g) { on = on && g.interactable(); });
    return on;
}

bool UiGroup::RaycastsAllowedAt(const SceneObject& object) {
    bool on = true;
    ForGroups(object, [&](const UiGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

}  // namespace Engine
