#pragma once
#include <string>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Reflection.h"

namespace Engine {

// Configuration of the outside services, authored as the settings asset "ServicesSettings"
// (content/Resources/ServicesSettings.json). Keys of outside services live here, never in code.
class ServicesSettings : public Asset {
public:
    // Length of the attribution SDK's developer key; letters and digits only.
    static constexpr size_t DeveloperKeyLength = 22;

    std::string attributionDeveloperKey;
    // Off: every vibration request is dropped, whatever the haptics implementation.
    bool vibrationEnabled = true;
    // Empty: the debug console opens without asking for a code.
    std::string consoleEntryCode;

    static void Reflect(TypeBuilder<ServicesSettings>& t);

    // Whether `key` has the form of a developer key (length and characters).
    static bool IsValidDeveloperKey(std::string_view key);
};

}  // namespace Engine
