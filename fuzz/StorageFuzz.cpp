// Feeds arbitrary bytes to the storage file's open check as the file itself, then reads every key
// the file holds (up to a few per store) through the public stores as every value type: every
// input must end in an open file with values, a StorageError or a StorageTypeError, never a
// crash, and a refused file is left byte for byte as it was.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Error.h"
#include "Engine/Log/Log.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageError.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarn-storage-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) __builtin_trap();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first keys of one table, read with SQLite itself (the stores list no keys). The file has
// passed the open check, so the table exists with its columns.
std::vector<std::string> KeysOf(const std::filesystem::path& file, const char* table) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("SELECT key FROM ") + table + " LIMIT 8";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const void* bytes = sqlite3_column_blob(statement, 0);
                const int size = sqlite3_column_bytes(statement, 0);
                keys.emplace_back(bytes ? static_cast<const char*>(bytes) : "", bytes ? size_t(size) : 0);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return keys;
}

// One read; a refusal of a damaged or mistyped value is an answer, anything else escapes.
template <class Read>
void Try(Read read) {
    try {
        read();
    } catch (const Engine::StorageError&) {
    } catch (const Engine::StorageTypeError&) {
    }
}

void ReadEveryType(std::string_view key) {
    using Engine::SaveStore;
    Try([&] { (void)SaveStore::Load<int32_t>(key, 0); });
    Try([&] { (void)SaveStore::Load<float>(key, 0.0f); });
    Try([&] { (void)SaveStore::Load<bool>(key, false); });
    Try([&] { (void)SaveStore::Load<std::string>(key, std::string()); });
    Try([&] { (void)SaveStore::Load<Engine::Vec3>(key, Engine::Vec3{}); });
    Try([&] { (void)SaveStore::Load<std::vector<int32_t>>(key, {}); });
    Try([&] { (void)SaveStore::Load<std::vector<float>>(key, {}); });
    Try([&] { (void)SaveStore::Load<std::vector<bool>>(key, {}); });
    Try([&] { (void)SaveStore::Load<std::vector<Engine::Vec3>>(key, {}); });
}

void ReadEveryPreference(std::string_view key) {
    using Engine::Preferences;
    Try([&] { (void)Preferences::GetInt(key, 0); });
    Try([&] { (void)Preferences::GetInt64(key, 0); });
    Try([&] { (void)Preferences::GetFloat(key, 0); });
    Try([&] { (void)Preferences::GetText(key, {}); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<Engine::Application> app = [] {
        Engine::Log::SetEnabled(false);
        Engine::Storage::SetDataFolder(Folder());
        Engine::Storage::SetLockTimeout(0);
        return std::make_unique<Engine::Application>();
    }();
    (void)app;
    Engine::Storage::Close();
    const std::filesystem::path file = Engine::Storage::FilePath();
    for (const char* side : {"storage.db", "storage.db-wal", "storage.db-shm"}) std::filesystem::remove(Folder() / side);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;
    try {
        Engine::Storage::Open();
    } catch (const Engine::StorageError&) {
        // A refused file is never changed.
        if (size > 0 && ReadAll(file) != bytes) __builtin_trap();
        return 0;
    }
    std::vector<std::string> saves = KeysOf(file, "save_values");
    std::vector<std::string> preferences = KeysOf(file, "preferences");
    // The keys the game reads, whatever the file holds.
    for (const char* key : {"Money", "PassedLevels", "idBots0", "botPos0", "botType0", ""}) {
        saves.emplace_back(key);
        preferences.emplace_back(key);
    }
    for (const std::string& key : saves) ReadEveryType(key);
    for (const std::string& key : preferences) ReadEveryPreference(key);
    return 0;
}
