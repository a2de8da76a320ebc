#include "Engine/Services/LocalSocial.h"

#include <exception>

#include "Engine/Log/Guarded.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {
template <class F, class... A>
void Deliver(const char* what, const F& callback, A... args) {
    if (!callback) return;
    Guarded(what, [&] { callback(args...); });
}
}  // namespace

void LocalSocial::Initialise(Completion completed, VisibilityChanged visibilityChanged) {
    ++_initialiseCount;
    _completed = std::move(completed);
    _visibilityChanged = std::move(visibilityChanged);
    // Set before the callback runs, so that the callback can already call ActivateApp. A failure
    // also undoes an earlier success.
    _initialised = !_fail;
    // A copy: the callback may initialise again and replace the stored one.
    Completion completion = _completed;
    Deliver("Social SDK initialisation callback", completion, _initialised);
}

void LocalSocial::ActivateApp() {
    if (!_initialised) {
        Log::Warning("Social SDK: the application was activated before the SDK was initialised; ignored.");
        return;
    }
    ++_activations;
}

void LocalSocial::SendVisibility(bool gameShown) {
    // Copied because the handler may call Initialise, which replaces the stored function while it
    // runs.
    VisibilityChanged callback = _visibilityChanged;
    Deliver("Social SDK hide/show callback", callback, gameShown);
}

}  // namespace Engine
