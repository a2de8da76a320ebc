/*
 * Re-places a rectangle whenever the screen changes, choosing between its own upright values and a
 * landscape set and optionally fitting the anchors into the safe area. OnFrame compares screen
 * versions, so the work is done once per change. Each pass starts from the remembered upright
 * placement, not from the rectangle's current values, which already hold the previous result.
 */
#include "Engine/UI/UiScreenAnchors.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiRect.h"

namespace Engine {

ENGINE_REGISTER(UiScreenAnchors, Component)

void UiScreenAnchors::Reflect(TypeBuilder<UiScreenAnchors>& type) {
    type.Field("safeArea", &UiScreenAnchors::safeArea,
               "read the rectangle's anchors as fractions of the screen's safe area (clear of cut-outs and rounded "
               "corners) instead of the whole screen")
        .Field("landscape", &UiScreenAnchors::landscape,
               "on a wide screen use the landscape placement below instead of the rectangle's own values")
        .Field("landscapeFrom", &UiScreenAnchors::landscapeFrom,
               "width over height from which the screen counts as wide; 1 is square")
        .Field("landscapeAnchorMin", &UiScreenAnchors::landscapeAnchorMin,
               "on a wide screen: lower left anchor, fractions 0..1 of the screen (or its safe area)")
        .Field("landscapeAnchorMax", &UiScreenAnchors::landscapeAnchorMax,
               "on a wide screen: upper right anchor, fractions 0..1 of the screen (or its safe area)")
        .Field("landscapePivot", &UiScreenAnchors::landscapePivot,
               "on a wide screen: the pivot, fractions 0..1 of the rectangle")
        .Field("landscapePosition", &UiScreenAnchors::landscapePosition,
               "on a wide screen: the anchored position, canvas units from the anchors")
        .Field("landscapeSizeDelta", &UiScreenAnchors::landscapeSizeDelta,
               "on a wide screen: canvas units added to the anchors' span (the size when both anchors are equal)");
}

bool UiScreenAnchors::UsesLandscape() const {
    const Vec2 size = Screen::Size();
    // The height test keeps a screen without a size from dividing by 0. The limit itself counts as
    // wide: 1000 by 1000 passes with landscapeFrom 1.
    return landscape && size.y > 0 && size.x / size.y >= landscapeFrom;
}

void UiScreenAnchors::OnCreated() { Apply(); }

void UiScreenAnchors::OnFrame() {
    if (Screen::Version() != _seenScreen) Apply();
}

void UiScreenAnchors::Apply() {
    UiRect* rect = Get<UiRect>();
    // Stamped before the null test, so an object without a rectangle is not tried again until the
    // next screen change.
    _seenScreen = Screen::Version();
    if (!rect) return;
    if (!_taken) {
        // Taken once, before the first overwrite; later edits of the rectangle are replaced at the
        // next pass. Reading anchoredPosition() also performs the first placement if it is still
        // due, so the creation order of the two components does not matter.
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
            // On a screen 1000 wide with a safe area from 50 to 950, anchor 0 becomes 0.05 and
            // anchor 1 becomes 0.95.
            const Vec2 lo{safe.x / screen.x, safe.y / screen.y};
            const Vec2 span{safe.width / screen.x, safe.height / screen.y};
            p.anchorMin = lo + Vec2::Scale(p.anchorMin, span);
            p.anchorMax = lo + Vec2::Scale(p.anchorMax, span);
        }
    }
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetSizeDelta(p.sizeDelta);
    // Comes last, so the offset is applied to the final anchors and pivot and replaces whatever
    // the setters above carried over.
    rect->SetAnchoredPosition(p.anchoredPosition);
}

}  // namespace Engine
