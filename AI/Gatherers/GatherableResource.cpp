#include "AI/Gatherers/GatherableResource.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/Navigation.h"

void GatherableResource::Reflect(Engine::TypeBuilder<GatherableResource>& t) {
    // What is left (_available) starts from the total on every enable: state, not authored.
    t.Field("_totalAvailable", &GatherableResource::_totalAvailable, "resource units the pile holds each time it is enabled");
}

void GatherableResource::OnEnabled() { _available = _totalAvailable; }

bool GatherableResource::Take() {
    if (_available <= 0) return false;
    --_available;
    Resize();
    return true;
}

void GatherableResource::Resize() {
    // A pile authored with no total counts as full while it holds anything.
    const float ratio = _totalAvailable > 0 ? float(_available) / float(_totalAvailable) : (_available > 0 ? 1.0f : 0.0f);
    if (ratio > 0 && ratio < 1) {
        transform().SetLocalScale(Engine::Vec3{1, 1, 1} * ratio);
    } else if (ratio <= 0) {
        sceneObject().SetActive(false);
    }
}

void GatherableResource::Snap() {
    if (auto point = Engine::Navigation::NearestPoint(transform().position(), 5, Engine::Navigation::AllAreas))
        transform().SetPosition(*point);
}

ENGINE_REGISTER(GatherableResource, Engine::Component)
