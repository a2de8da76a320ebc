#include "Engine/Services/Services.h"

#include "Engine/Content/Assets.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Log/Log.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/LocalAnalytics.h"
#include "Engine/Services/LocalAttribution.h"
#include "Engine/Services/LocalHaptics.h"
#include "Engine/Services/LocalPlatformBridge.h"
#include "Engine/Services/LocalSocial.h"
#include "Engine/Services/ServicesSettings.h"

namespace Engine {

namespace {

class ServicesModule final : public EngineModule {
public:
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<SocialService> social;
    std::unique_ptr<HapticsService> haptics;
    std::unique_ptr<PlatformBridge> platform;
    std::unique_ptr<DebugConsole> console;
    std::unique_ptr<ServicesSettings> ownSettings;
    Ptr<ServicesSettings> loadedSettings;
    bool settingsLookedUp = false;

    // The console goes first: its log sink must not outlive it, and the others may log.
    ~ServicesModule() override {
        console.reset();
        // A LocalAnalytics flushes in its destructor; resetting it here does that while the other
        // services still exist.
        analytics.reset();
    }
};

ServicesModule& Module() { return Application::Current().Module<ServicesModule>(); }

// An empty slot means not made yet, which is why a Set function given null brings the local one
// back at the next call.
template <class Local, class Interface>
Interface& Get(std::unique_ptr<Interface>& slot) {
    if (!slot) slot = std::make_unique<Local>();
    return *slot;
}

}  // namespace

namespace Services {

AnalyticsService& Analytics() { return Get<LocalAnalytics>(Module().analytics); }
AttributionService& Attribution() { return Get<LocalAttribution>(Module().attribution); }
SocialService& Social() { return Get<LocalSocial>(Module().social); }
HapticsService& Haptics() { return Get<LocalHaptics>(Module().haptics); }
PlatformBridge& Platform() { return Get<LocalPlatformBridge>(Module().platform); }
DebugConsole& Console() { return Get<DebugConsole>(Module().console); }

ServicesSettings& Settings() {
    ServicesModule& m = Module();
    if (m.ownSettings) return *m.ownSettings;
    if (m.loadedSettings) return *m.loadedSettings;
    // Looked up once per application: a missing or broken asset is not read again on every call.
    if (!m.settingsLookedUp) {
        m.settingsLookedUp = true;
        Guarded("Loading the services settings; the defaults are used",
                [&] { m.loadedSettings = Ptr<ServicesSettings>(Assets::Load<ServicesSettings>("ServicesSettings")); });
        if (m.loadedSettings) return *m.loadedSettings;
    }
    m.ownSettings = std::make_unique<ServicesSettings>();
    return *m.ownSettings;
}

// Destroys the service it replaces, so a reference got earlier from the getter must not be used
// afterwards. The other Set functions do the same.
void SetAnalytics(std::unique_ptr<AnalyticsService> service) { Module().analytics = std::move(service); }
void SetAttribution(std::unique_ptr<AttributionService> service) { Module().attribution = std::move(service); }
void SetSocial(std::unique_ptr<SocialService> service) { Module().social = std::move(service); }
void SetHaptics(std::unique_ptr<HapticsService> service) { Module().haptics = std::move(service); }
void SetPlatform(std::unique_ptr<PlatformBridge> bridge) { Module().platform = std::move(bridge); }
void SetSettings(std::unique_ptr<ServicesSettings> settings) {
    ServicesModule& m = Module();
    m.ownSettings = std::move(settings);
    // With the owned settings gone, the next Settings call may try the asset again; one that is
    // already loaded is returned without a new load.
    if (!m.ownSettings) m.settingsLookedUp = false;
}

}  // namespace Services

}  // namespace Engine
