/*
 * Unparents its object once, on the first frame; during creation the authored parent is still in
 * place.
 */
#include "Game/Match/SetNullParentOnStart.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"

void SetNullParentOnStart::Reflect(Engine::TypeBuilder<SetNullParentOnStart>&) {}

void SetNullParentOnStart::OnFirstFrame() { transform().SetParent(nullptr, /*keepWorld=*/true); }

ENGINE_REGISTER(SetNullParentOnStart, Engine::Component)
