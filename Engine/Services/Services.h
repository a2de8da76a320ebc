#pragma once
#include <memory>

#include "Engine/Core/Application.h"

namespace Engine {

class AnalyticsService;
class AttributionService;
class SocialService;
class HapticsService;
class PlatformBridge;
class DebugConsole;
class ServicesSettings;

// The outside services of the current application. Each is made on first use (the local
// implementation) and lives as long as the application, so every test starts fresh; a test or
// a platform build installs its own with the Set functions (null puts the local one back).
// Using them with no application raises InvalidOperationError.
namespace Services {
AnalyticsService& Analytics();
AttributionService& Attribution();
SocialService& Social();
HapticsService& Haptics();
PlatformBridge& Platform();
DebugConsole& Console();
// The asset "ServicesSettings" when the content has one, else the defaults.
ServicesSettings& Settings();

void SetAnalytics(std::unique_ptr<AnalyticsService> service);
void SetAttribution(std::unique_ptr<AttributionService> service);
void SetSocial(std::unique_ptr<SocialService> service);
void SetHaptics(std::unique_ptr<HapticsService> service);
void SetPlatform(std::unique_ptr<PlatformBridge> bridge);
// Settings owned by the application from now on, instead of the content's asset.
void SetSettings(std::unique_ptr<ServicesSettings> settings);
}  // namespace Services

}  // namespace Engine
