#pragma once
#include "Engine/Core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Settings for a whole UI subtree: an alpha that multiplies every graphic below, whether the
// controls below are interactable, and whether the graphics below take the pointer at all.
// Nested groups multiply their alphas and combine their flags, up to a group that ignores the
// groups above it. Only enabled groups on active objects count.
class UiGroup final : public Component {
public:
    static void Reflect(TypeBuilder<UiGroup>& type);

    float alpha() const { return _alpha; }
    // Kept within [0, 1].
    void SetAlpha(float a);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    // The combined effect of the groups on the object and above it.
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool RaycastsAllowedAt(const SceneObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine
