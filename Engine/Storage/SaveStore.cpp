/*
 * Gives saved progress its typed interface: calls here become operations on StoreKind::Save in the
 * one database that Storage holds open. The Save overloads and Load choose the stored type through
 * a template argument, so a value must be loaded as the type it was saved as. Transaction and
 * Action hand their callback to the database, and Saves made inside it join that transaction
 * because they reach the same connection.
 */
#include "Engine/Storage/SaveStore.h"

#include "Engine/Storage/detail/StoredValue.h"

namespace Engine {

void SaveStore::Save(std::string_view key, int32_t value) { WriteStoredValue<int32_t>(StoreKind::Save, key, value); }
void SaveStore::Save(std::string_view key, float value) { WriteStoredValue<float>(StoreKind::Save, key, value); }
void SaveStore::Save(std::string_view key, bool value) { WriteStoredValue<bool>(StoreKind::Save, key, value); }
// Stored as std::string, the type that Load<std::string> asks for, although the caller passes only
// a view.
void SaveStore::Save(std::string_view key, std::string_view value) {
    WriteStoredValue<std::string>(StoreKind::Save, key, value);
}
void SaveStore::Save(std::string_view key, Vec3 value) { WriteStoredValue<Vec3>(StoreKind::Save, key, value); }
void SaveStore::Save(std::string_view key, const std::vector<int32_t>& value) {
    WriteStoredValue<std::vector<int32_t>>(StoreKind::Save, key, value);
}
void SaveStore::Save(std::string_view key, const std::vector<float>& value) {
    WriteStoredValue<std::vector<float>>(StoreKind::Save, key, value);
}
void SaveStore::Save(std::string_view key, const std::vector<bool>& value) {
    WriteStoredValue<std::vector<bool>>(StoreKind::Save, key, value);
}
void SaveStore::Save(std::string_view key, const std::vector<Vec3>& value) {
    WriteStoredValue<std::vector<Vec3>>(StoreKind::Save, key, value);
}

template <SaveStoreValue T>
T SaveStore::Load(std::string_view key, const T& defaultValue) {
    return ReadStoredValue<T>(StoreKind::Save, key, defaultValue);
}

// The template body is visible only in this source file, so each loadable type needs its
// instantiation here; a type added to SaveStoreValue without one compiles at the call and fails at
// link time.
template int32_t SaveStore::Load<int32_t>(std::string_view, const int32_t&);
template float SaveStore::Load<float>(std::string_view, const float&);
template bool SaveStore::Load<bool>(std::string_view, const bool&);
template std::string SaveStore::Load<std::string>(std::string_view, const std::string&);
template Vec3 SaveStore::Load<Vec3>(std::string_view, const Vec3&);
template std::vector<int32_t> SaveStore::Load<std::vector<int32_t>>(std::string_view, const std::vector<int32_t>&);
template std::vector<float> SaveStore::Load<std::vector<float>>(std::string_view, const std::vector<float>&);
template std::vector<bool> SaveStore::Load<std::vector<bool>>(std::string_view, const std::vector<bool>&);
template std::vector<Vec3> SaveStore::Load<std::vector<Vec3>>(std::string_view, const std::vector<Vec3>&);

bool SaveStore::KeyExists(std::string_view key) { return Storage::Database().Exists(StoreKind::Save, key); }
void SaveStore::Transaction(const std::function<void()>& writes) { Storage::Database().RunTransaction(writes); }
void SaveStore::Action(const std::function<void()>& writes) { Storage::Database().RunAction(writes); }
// IsOpen is asked first, so this query neither opens the file nor needs a running application.
bool SaveStore::InTransaction() { return Storage::IsOpen() && Storage::Database().InTransaction(); }
void SaveStore::DeleteKey(std::string_view key) { Storage::Database().Delete(StoreKind::Save, key); }

}  // namespace Engine
