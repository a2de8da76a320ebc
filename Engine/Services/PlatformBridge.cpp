/*
 * Reads a static field through the virtual StaticField and insists on the kind asked for. Nothing
 * is converted: StaticInt on a field holding the text "33" throws.
 */
#include "Engine/Services/PlatformBridge.h"

#include "Engine/Core/Error.h"

namespace Engine {

namespace {
std::string Describe(std::string_view className, std::string_view field) {
    return "The static field \"" + std::string(field) + "\" of the platform class \"" + std::string(className) + "\"";
}
}  // namespace

int64_t PlatformBridge::StaticInt(std::string_view className, std::string_view field) const {
    PlatformValue value = StaticField(className, field);
    if (auto* i = std::get_if<int64_t>(&value)) return *i;
    throw PlatformError(Describe(className, field) + " is a text, not an integer.");
}

std::string PlatformBridge::StaticText(std::string_view className, std::string_view field) const {
    PlatformValue value = StaticField(className, field);
    // The move takes the string out of the local variant; returning *s alone would copy it.
    if (auto* s = std::get_if<std::string>(&value)) return std::move(*s);
    throw PlatformError(Describe(className, field) + " is an integer, not a text.");
}

}  // namespace Engine
