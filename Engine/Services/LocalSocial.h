#pragma once
#include "Engine/Services/SocialService.h"

namespace Engine {

// Completes every initialisation at once (inside Initialise) with success, unless told to fail.
// Tests send hide and show as the SDK would.
class LocalSocial final : public SocialService {
public:
    bool IsInitialised() const override { return _initialised; }
    void Initialise(Completion completed, VisibilityChanged visibilityChanged) override;
    // Counted only once initialised; before that the call is logged as a warning and ignored.
    void ActivateApp() override;

    // From now on, initialisations complete with failure (or success again).
    void SetFailInitialisation(bool fail) { _fail = fail; }
    // Raises the hide/show callback of the last initialisation; nothing happens before one.
    void SendVisibility(bool gameShown);

    int InitialiseCount() const { return _initialiseCount; }
    int ActivationCount() const { return _activations; }

private:
    Completion _completed;
    VisibilityChanged _visibilityChanged;
    bool _initialised = false;
    bool _fail = false;
    int _initialiseCount = 0;
    int _activations = 0;
};

}  // namespace Engine
