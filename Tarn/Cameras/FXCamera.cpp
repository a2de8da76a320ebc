/*
 * Prepares effect images and particle objects on the first frame, then plays a kind by switching
 * its pair on and, after a delay, off again. OnFirstFrame fills the lists that HasType and PlayFX
 * search, so it must run before a play. PlayFX is a coroutine that records a start time per kind;
 * when its wait ends, it compares that record with its own start to see whether a newer play has
 * taken over.
 */
#include "Tarn/Cameras/FXCamera.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderTarget.h"
#include "Tarn/Cameras/FXRenderTexture.h"
#include "Tarn/Cameras/FXRenderTextureParticle.h"
#include "Tarn/Cameras/FXRenderTextureType.h"
#include "Tarn/Utilities/EnumerableSugar.h"

namespace Tarn {

namespace {

// Switching an object off and on again starts its particle effects over.
void Restart(Engine::SceneObject& o) {
    o.SetActive(false);
    o.SetActive(true);
}

// Kinds are compared by asset pointer, and entries whose object is gone are skipped. The first
// match in list order wins, so a second image or particle of the same kind stays unused by PlayFX.
template <class T>
T* FirstOfType(const std::vector<Engine::Ptr<T>>& list, const FXRenderTextureType* type) {
    for (const auto& p : list)
        if (T* item = p.Get(); item && item->type.Get() == type) return item;
    return nullptr;
}

}  // namespace

void FXCamera::Reflect(Engine::TypeBuilder<FXCamera>& t) { t.Method("PlayRandom", &FXCamera::PlayRandom); }

void FXCamera::OnFirstFrame() {
    const Engine::Camera* camera = Get<Engine::Camera>();
    _texture = camera ? camera->targetTexture() : nullptr;

    _particles.clear();
    _supportedTypes.clear();
    for (FXRenderTextureParticle* particle : sceneObject().FindAllInChildren<FXRenderTextureParticle>(true)) {
        _particles.emplace_back(particle);
        // One entry is added per particle object, so a kind with two particles gives PlayRandom
        // two entries to draw from.
        _supportedTypes.emplace_back(particle->type.Get());
    }

    _textures.clear();
    for (FXRenderTexture* texture : Engine::Scene::FindAll<FXRenderTexture>(true)) {
        _textures.emplace_back(texture);
        if (HasType(texture->type.Get())) texture->RenderTexture(_texture.Get());
        texture->sceneObject().SetActive(false);
    }
    for (const auto& particle : _particles) particle->sceneObject().SetActive(false);

    Engine::Log::Info(std::to_string(_supportedTypes.size()));
}

bool FXCamera::HasType(const FXRenderTextureType* type) const {
    // A particle with no type leaves an empty entry in the list; without this test a null type
    // would match it.
    if (!type) return false;
    return std::any_of(_supportedTypes.begin(), _supportedTypes.end(),
                       [type](const Engine::Ptr<FXRenderTextureType>& t) { return t.Get() == type; });
}

void FXCamera::PlayRandom() { PlayFX(Utilities::EnumerableSugar::GetRandomElement(_supportedTypes).Get()); }

Engine::Task FXCamera::PlayFX(FXRenderTextureType* type) {
    Engine::Log::Info("Start");
    if (!HasType(type))
        throw Engine::Error("FXCamera does not contain type: " + std::string(type ? type->name() : "null"));
    FXRenderTexture* texture = FirstOfType(_textures, type);
    FXRenderTextureParticle* particle = FirstOfType(_particles, type);
    if (!texture || !particle) throw Engine::Error("Some objects of this fx type was not prepared!");

    // The wait below can outlast any of these objects, so the code after it goes through handles
    // and not the raw pointers.
    const Engine::Ptr<FXCamera> self(this);
    const Engine::Ptr<FXRenderTextureType> kind(type);
    const Engine::Ptr<FXRenderTexture> image(texture);
    const Engine::Ptr<FXRenderTextureParticle> effect(particle);
    // The image shows this camera's picture even where another camera of the same kind came
    // first.
    texture->RenderTexture(_texture.Get());
    Restart(texture->sceneObject());
    Restart(particle->sceneObject());
    const float start = Engine::Time::Now();
    // With a lifetime of 2, a play started at 10 wakes at 12. If the kind was started again at 11,
    // the stored 11 is later than 10, so the first play leaves the objects on and the second
    // switches them off at 13.
    _lastTimeUsages[kind] = start;
    const float lifetime = type->lifetime;

    co_await Engine::Delay(lifetime);
    // This test must come before _lastTimeUsages is read, as the map is a member of a camera that
    // may be gone by now.
    if (!self) co_return;
    // A later start of the kind lies less than a lifetime back: that play switches them off.
    if (const auto it = _lastTimeUsages.find(kind); it != _lastTimeUsages.end() && it->second > start) co_return;
    if (FXRenderTexture* t = image.Get()) t->sceneObject().SetActive(false);
    if (FXRenderTextureParticle* p = effect.Get()) p->sceneObject().SetActive(false);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FXCamera, Engine::Component)
