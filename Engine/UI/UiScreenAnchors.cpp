#include "Engine/UI/UiScreenAnchors.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiRect.h"

namespace Engine {

ENGINE_REGISTER(UiScreenAnchors, Component)

void UiScreenAnchors::Reflect(TypeBuilder<UiScreenAnchors>& type) {
    type.Field("safeArea", &UiScreenAnchors::safeArea)
        .Field("landscape", &UiScreenAnchors::landscape)
        .Field("landscapeFrom", &UiScreenAnchors::landscapeFrom)
        .Field("landscapeAnchorMin", &UiScreenAnchors::landscapeAnchorMin)
        .Field("landscapeAnchorMax", &UiScreenAnchors::landscapeAnchorMax)
        .Field("landscapePivot", &UiScreenAnchors::landscapePivot)
        .Field("landscapePosition", &UiScreenAnchors::landscapePosition)
        .Field("landscapeSizeDelta", &UiScreenAnchors::landscapeSizeDelta);
}

bool UiScreenAnchors::UsesLandscape() const {
    const Vec2 size = Screen::Size();
    return landscape && size.y > 0 && size.x / size.y >= landscapeFrom;
}

void UiScreenAnchors::OnCreated() { Apply(); }

void UiScreenAnchors::OnFrame() {
    if (Screen::Version() != _seenScreen) Apply();
}

void UiScreenAnchors::Apply() {
    UiRect* rect = Get<UiRect>();
    _seenScreen = Screen::Version();
    if (!rect) return;
    if (!_taken) {
        _upright = {rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->anchoredPosition(), rect->sizeDelta()};
        _taken = true;
    }
    Placement p = _upright;
    if (UsesLandscape())
        p = {landscapeAnchorMin, landscapeAnchorMax, landscapePivot, landscapePosition, landscapeSizeDelta};
    if (safeArea) {
        const Vec2 screen = Screen::Size();
        const Rect safe = Screen::SafeArea();
        if (screen.x > 0 && screen.y > 0) {
            const Vec2 lo{safe.x / screen.x, safe.y / screen.y};
            const Vec2 span{safe.width / screen.x, safe.height / screen.y};
            p.anchorMin = lo + Vec2::Scale(p.anchorMin, span);
            p.anchorMax = lo + Vec2::Scale(p.anchorMax, span);
        }
    }
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetSizeDelta(p.sizeDelta);
    rect->SetAnchoredPosition(p.anchoredPosition);
}

}  // namespace Engine
