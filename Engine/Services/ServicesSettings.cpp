#include "Engine/Services/ServicesSettings.h"

#include <algorithm>

#include "Engine/Core/Register.h"

namespace Engine {

void ServicesSettings::Reflect(TypeBuilder<ServicesSettings>& t) {
    t.Field("attributionDeveloperKey", &ServicesSettings::attributionDeveloperKey, "developer key of the attribution service")
        .Field("vibrationEnabled", &ServicesSettings::vibrationEnabled, "off: every vibration request is dropped")
        .Field("consoleEntryCode", &ServicesSettings::consoleEntryCode, "code the debug console asks for; empty: it opens at once")
        .Validate([](const ServicesSettings& s, std::vector<std::string>& problems) {
            if (!IsValidDeveloperKey(s.attributionDeveloperKey))
                problems.push_back("attributionDeveloperKey must be " + std::to_string(DeveloperKeyLength) +
                                   " letters or digits");
        });
}

bool ServicesSettings::IsValidDeveloperKey(std::string_view key) {
    // The explicit ranges accept ASCII only and do not depend on the locale, so an accented letter
    // fails.
    return key.size() == DeveloperKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

}  // namespace Engine

ENGINE_REGISTER(Engine::ServicesSettings, Engine::Asset)
