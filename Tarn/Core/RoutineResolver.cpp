/*
 * Keeps one tween and one routine per id in two separate maps, so the same id may serve both.
 * Running replaces the held handle after stopping it, while stopping leaves the entry in place.
 * Entries are not erased, so the maps grow with the number of distinct ids.
 */
#include "Tarn/Core/RoutineResolver.h"

#include "Engine/Core/Register.h"

namespace Tarn {

namespace {
void Halt(const Engine::Tweening::Tween& tween) {
    tween.Pause();
    tween.Kill(false);
}
}  // namespace

void RoutineResolver::Run(Engine::Tweening::Tween tween, const std::string& id) {
    auto it = _tweens.find(id);
    if (it != _tweens.end()) {
        // Handing in the tween already held must not kill it.
        if (it->second != tween) Halt(it->second);
        it->second = tween;
    } else {
        _tweens.emplace(id, tween);
    }
    // Played last, once the earlier tween under the id is halted, so the two don't run together.
    tween.Play();
}

void RoutineResolver::Run(Engine::RoutineHandle routine, const std::string& id) {
    auto it = _routines.find(id);
    if (it != _routines.end()) {
        // The handle picks the engine's StopRoutine overload, not the one taking an id. Handing in
        // the held routine again leaves it running.
        if (it->second != routine) StopRoutine(it->second);
        it->second = routine;
    } else {
        _routines.emplace(id, routine);
    }
}

// After StopTween this still returns the killed tween's handle, not an empty one.
Engine::Tweening::Tween RoutineResolver::GetTween(const std::string& id) const {
    auto it = _tweens.find(id);
    return it == _tweens.end() ? Engine::Tweening::Tween() : it->second;
}

Engine::RoutineHandle RoutineResolver::GetRoutine(const std::string& id) const {
    auto it = _routines.find(id);
    return it == _routines.end() ? Engine::RoutineHandle() : it->second;
}

bool RoutineResolver::IsTweenPlaying(const std::string& id) const {
    auto it = _tweens.find(id);
    return it != _tweens.end() && it->second.IsPlaying();
}

void RoutineResolver::StopTween(const std::string& id) {
    if (auto it = _tweens.find(id); it != _tweens.end()) Halt(it->second);
}

void RoutineResolver::StopRoutine(const std::string& id) {
    if (auto it = _routines.find(id); it != _routines.end()) StopRoutine(it->second);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::RoutineResolver, Tarn::Utilities::SmartScript)
