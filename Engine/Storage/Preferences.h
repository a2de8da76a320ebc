#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The preference store: integers, floats and text under string keys, in the same file as the
// save store but in a table of its own, so DeleteAll never touches saved progress. Writes are
// durable when they return; reading a key as another type raises StorageTypeError.
class Preferences {
public:
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    // A 64-bit whole number, stored as the same "int" type as SetInt; GetInt64 also reads a value
    // saved as a float as its nearest whole number, halves to even (a damaged value if not finite
    // or out of range).
    static void SetInt64(std::string_view key, int64_t value);
    static int64_t GetInt64(std::string_view key, int64_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetText(std::string_view key, std::string_view value);
    static std::string GetText(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Removes every preference (one transaction).
    static void DeleteAll();
};

}  // namespace Engine
