#pragma once
#include <map>
#include <string>

#include "Engine/Services/PlatformBridge.h"

namespace Engine {

// A desktop has no platform classes: every class is missing until a test installs a stand-in
// with chosen field values.
class LocalPlatformBridge final : public PlatformBridge {
public:
    using Fields = std::map<std::string, PlatformValue, std::less<>>;

    bool HasClass(std::string_view className) const override;
    PlatformValue StaticField(std::string_view className, std::string_view field) const override;

    // Replaces a stand-in of the same name.
    void InstallClass(std::string className, Fields fields);
    void RemoveClass(std::string_view className);

private:
    std::map<std::string, Fields, std::less<>> _classes;
};

}  // namespace Engine
