#pragma once
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Math/Vec2.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Places a UI rectangle (on the same object) by the screen's shape: its anchors are read as
// fractions of the screen's safe area instead of the whole parent, and a wide screen (width
// over height at least `landscapeFrom`) may use a second set of anchors, pivot, position and
// size. Meant for elements whose parent rectangle covers the whole screen (children of an
// overlay canvas). The rectangle's authored values are the upright set; they are taken when
// the component is created and applied again whenever the screen size or safe area changes.
class UiScreenAnchors final : public Component {
public:
    static void Reflect(TypeBuilder<UiScreenAnchors>& type);

    struct Placement {
        Vec2 anchorMin{0.5f, 0.5f};
        Vec2 anchorMax{0.5f, 0.5f};
        Vec2 pivot{0.5f, 0.5f};
        Vec2 anchoredPosition;
        Vec2 sizeDelta{100, 100};
    };

    bool safeArea = true;       // anchors are fractions of the safe area
    bool landscape = false;     // a wide screen uses the landscape placement below
    float landscapeFrom = 1.0f;  // width over height from which the screen counts as wide
    Vec2 landscapeAnchorMin{0.5f, 0.5f};
    Vec2 landscapeAnchorMax{0.5f, 0.5f};
    Vec2 landscapePivot{0.5f, 0.5f};
    Vec2 landscapePosition;
    Vec2 landscapeSizeDelta{100, 100};

    // Whether the wide placement applies to the current screen.
    bool UsesLandscape() const;
    // Lays the rectangle out for the current screen now.
    void Apply();

    void OnCreated() override;
    void OnFrame() override;

private:
    Placement _upright;
    bool _taken = false;
    uint32_t _seenScreen = 0;
};

}  // namespace Engine
