/*
 * Forwards each preference call to the shared storage layer under StoreKind::Preferences, which
 * keeps these keys apart from save-store keys of the same name. Typed reads and writes go through
 * the StoredValue templates, while key checks and deletions go straight to the open database. No
 * state is kept here; the first use opens the storage file and needs a running application.
 */
#include "Engine/Storage/Preferences.h"

#include "Engine/Storage/detail/StoredValue.h"

namespace Engine {

void Preferences::SetInt(std::string_view key, int32_t value) {
    WriteStoredValue<int32_t>(StoreKind::Preferences, key, value);
}
int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) {
    return ReadStoredValue<int32_t>(StoreKind::Preferences, key, defaultValue);
}
void Preferences::SetInt64(std::string_view key, int64_t value) {
    WriteStoredValue<int64_t>(StoreKind::Preferences, key, value);
}
// Uses the integer reader where GetInt uses the plain typed one, because this getter also accepts
// a number saved as a float.
int64_t Preferences::GetInt64(std::string_view key, int64_t defaultValue) {
    return ReadStoredInteger(StoreKind::Preferences, key, defaultValue);
}
void Preferences::SetFloat(std::string_view key, float value) {
    WriteStoredValue<float>(StoreKind::Preferences, key, value);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return ReadStoredValue<float>(StoreKind::Preferences, key, defaultValue);
}
void Preferences::SetText(std::string_view key, std::string_view value) {
    WriteStoredValue<std::string>(StoreKind::Preferences, key, value);
}
std::string Preferences::GetText(std::string_view key, std::string_view defaultValue) {
    return ReadStoredValue<std::string>(StoreKind::Preferences, key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) { return Storage::Database().Exists(StoreKind::Preferences, key); }
void Preferences::DeleteKey(std::string_view key) { Storage::Database().Delete(StoreKind::Preferences, key); }
void Preferences::DeleteAll() { Storage::Database().DeleteAll(StoreKind::Preferences); }

}  // namespace Engine
