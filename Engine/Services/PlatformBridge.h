#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The value of a static field of a platform class: an integer or a text.
using PlatformValue = std::variant<int64_t, std::string>;

// The engine's bridge to the platform's own classes (on a phone: "android.os.Build$VERSION").
// A missing class, a missing field or a field of the other kind raises PlatformError naming them.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    virtual bool HasClass(std::string_view className) const = 0;
    virtual PlatformValue StaticField(std::string_view className, std::string_view field) const = 0;

    int64_t StaticInt(std::string_view className, std::string_view field) const;
    std::string StaticText(std::string_view className, std::string_view field) const;
};

}  // namespace Engine
