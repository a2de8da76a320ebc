/*
 * Answers class and field lookups from an in-memory map that InstallClass and RemoveClass edit.
 * The maps compare with std::less<>, so a string_view finds an entry without building a
 * std::string.
 */
#include "Engine/Services/LocalPlatformBridge.h"

#include "Engine/Core/Error.h"

namespace Engine {

bool LocalPlatformBridge::HasClass(std::string_view className) const { return _classes.count(className) != 0; }

PlatformValue LocalPlatformBridge::StaticField(std::string_view className, std::string_view field) const {
    auto type = _classes.find(className);
    if (type == _classes.end())
        throw PlatformError("The platform class \"" + std::string(className) +
                            "\" does not exist here: this build runs on a desktop, which has no such class.");
    auto value = type->second.find(field);
    if (value == type->second.end())
        throw PlatformError("The platform class \"" + std::string(className) + "\" has no static field \"" +
                            std::string(field) + "\".");
    return value->second;
}

// The new fields replace the old set whole; they are not merged.
void LocalPlatformBridge::InstallClass(std::string className, Fields fields) {
    _classes[std::move(className)] = std::move(fields);
}

void LocalPlatformBridge::RemoveClass(std::string_view className) {
    // Erases through the iterator because std::map::erase by a string_view key needs C++23. An
    // unknown name does nothing.
    if (auto it = _classes.find(className); it != _classes.end()) _classes.erase(it);
}

}  // namespace Engine
