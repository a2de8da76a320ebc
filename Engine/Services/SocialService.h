#pragma once
#include <functional>

namespace Engine {

// The outside social SDK, used only to initialise and to tell it the application was activated.
class SocialService {
public:
    // Whether initialisation succeeded.
    using Completion = std::function<void(bool succeeded)>;
    // The SDK covers (false) or uncovers (true) the game, e.g. with its own overlay.
    using VisibilityChanged = std::function<void(bool gameShown)>;

    virtual ~SocialService() = default;
    virtual bool IsInitialised() const = 0;
    // Callbacks arrive on the main thread. An exception escaping one is logged, never passed on.
    virtual void Initialise(Completion completed, VisibilityChanged visibilityChanged) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace Engine
