/*
 * Keeps enabled graphics listed with UiSystem and works out the colour they show. Enabling first
 * makes sure the object has a UiRect, then enters the graphic in the list of graphics and, if it
 * takes the pointer, in the list of targets; disabling takes it out of both. The two slot members
 * belong to those two lists.
 */
#include "Engine/UI/UiGraphic.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/detail/ExactComponent.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/detail/UiSystem.h"

namespace Engine {

ENGINE_REGISTER(UiGraphic, Component)

void UiGraphic::Reflect(TypeBuilder<UiGraphic>& type) {
    type.Field("color", &UiGraphic::_color,
               "colour of the element (tints an image or text); alpha 0 draws nothing but still takes the pointer")
        .Field("raycastTarget", &UiGraphic::_raycastTarget,
               "takes the pointer (clicks, drags, blocks what lies under it); off lets the pointer through");
}

Color UiGraphic::EffectiveColor() const {
    Color c = _color * _tint;
    // The groups scale alpha alone. A colour times tint with alpha 0.4 under two groups of 0.5
    // comes out at 0.1.
    c.a *= UiGroup::AlphaAt(sceneObject());
    return c;
}

UiRect* UiGraphic::rect() const { return ExactComponent<UiRect>(sceneObject()); }

Canvas* UiGraphic::canvas() const { return Canvas::Of(sceneObject()); }

void UiGraphic::OnEnabled() {
    if (!rect()) sceneObject().Add<UiRect>();
    UiSystem& ui = UiSystem::Get();
    UiSystem::Insert(ui._graphics, &UiGraphic::_slot, this);
    if (_raycastTarget) UiSystem::Insert(ui._targets, &UiGraphic::_targetSlot, this);
}

void UiGraphic::OnDisabled() {
    // Find may give null, and then there is no list to leave.
    if (UiSystem* ui = UiSystem::Find()) {
        UiSystem::Erase(ui->_graphics, &UiGraphic::_slot, this);
        UiSystem::Erase(ui->_targets, &UiGraphic::_targetSlot, this);
    }
}

void UiGraphic::SetRaycastTarget(bool on) {
    _raycastTarget = on;
    // While inactive just the flag is stored; OnEnabled reads it later and joins the target list
    // then.
    if (!IsActiveAndEnabled()) return;
    UiSystem& ui = UiSystem::Get();
    if (on) UiSystem::Insert(ui._targets, &UiGraphic::_targetSlot, this);
    else UiSystem::Erase(ui._targets, &UiGraphic::_targetSlot, this);
}

}  // namespace Engine
