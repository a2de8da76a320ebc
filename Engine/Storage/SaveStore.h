#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Vec3.h"

namespace Engine {

template <class T>
concept SaveStoreValue = std::same_as<T, int32_t> || std::same_as<T, float> || std::same_as<T, bool> ||
                         std::same_as<T, std::string> || std::same_as<T, Vec3> ||
                         std::same_as<T, std::vector<int32_t>> || std::same_as<T, std::vector<float>> ||
                         std::same_as<T, std::vector<bool>> || std::same_as<T, std::vector<Vec3>>;

// Typed values under string keys, kept in the storage file (see Storage). Every Save is durable
// when it returns; a failed Save raises StorageError and leaves what was stored before. Loading a
// key saved with another type raises StorageTypeError naming the key and both types.
class SaveStore {
public:
    static void Save(std::string_view key, int32_t value);
    static void Save(std::string_view key, float value);
    static void Save(std::string_view key, bool value);
    static void Save(std::string_view key, std::string_view value);
    // Without this a string literal would convert to bool.
    static void Save(std::string_view key, const char* value) { Save(key, std::string_view(value)); }
    static void Save(std::string_view key, Vec3 value);
    static void Save(std::string_view key, const std::vector<int32_t>& value);
    static void Save(std::string_view key, const std::vector<float>& value);
    static void Save(std::string_view key, const std::vector<bool>& value);
    static void Save(std::string_view key, const std::vector<Vec3>& value);

    // The stored value, or `defaultValue` when the key is absent.
    template <SaveStoreValue T>
    static T Load(std::string_view key, const T& defaultValue);
    static std::string Load(std::string_view key, const char* defaultValue) {
        return Load<std::string>(key, std::string(defaultValue));
    }

    // Runs `writes` (a few Saves and DeleteKeys) as one transaction: after a crash or a failed
    // write either all of them are stored or none is. The failure is raised as it would be by
    // the write that failed. A Transaction inside `writes` belongs to the outer one; when it
    // fails, only its own writes are taken back.
    static void Transaction(const std::function<void()>& writes);
    // A player action: `writes` always runs to its end; its saves land together or, on a
    // storage failure, none does, and the failure is raised afterwards (StorageDatabase::RunAction).
    static void Action(const std::function<void()>& writes);
    // True inside the writes of a Transaction (of either store: they share one file).
    static bool InTransaction();

    static bool KeyExists(std::string_view key);
    // Deleting an absent key does nothing.
    static void DeleteKey(std::string_view key);
};

}  // namespace Engine
