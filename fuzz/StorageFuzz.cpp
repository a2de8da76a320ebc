// The storage file's open check and value decoding. The first byte of an input chooses what the
// rest is:
//   0: the whole storage file;
//   1: byte changes (two bytes of offset, one of value) to a valid file that holds a value of
//      every type, so that most inputs get past the open check;
//   2: rows written into a fresh file with SQLite itself (a type name, a storage class and the
//      value's bytes each), so that every decoder sees values of every shape.
// Then every key the file holds (up to a few per store) and the keys the game reads are read
// through the public stores as every value type. Every input must end in values, a StorageError
// or a StorageTypeError, never a crash; a refused file is left byte for byte as it was.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// A valid file with a value of every type in both stores, made once by the stores themselves.
const std::string& Baseline() {
    static const std::string bytes = [] {
        using Engine::SaveStore;
        Engine::Storage::Close();
        std::filesystem::remove(Engine::Storage::FilePath());
        Engine::Storage::Open();
        SaveStore::Save("PassedLevels", int32_t(3));
        SaveStore::Save("MeleePrice", 58.0f);
        SaveStore::Save("ok", true);
        SaveStore::Save("name", "Armada");
        SaveStore::Save("at", Engine::Vec3{1, 2, 3});
        SaveStore::Save("idBots0", std::vector<int32_t>{0, 1, 2});
        SaveStore::Save("weights", std::vector<float>{0.5f, 2});
        SaveStore::Save("botType0", std::vector<bool>{true, false, true});
        SaveStore::Save("botPos0", std::vector<Engine::Vec3>{{0, 0, 0}, {1, 0, -1}, {2, 0, 4}});
        Engine::Preferences::SetInt64("Money", 1234567890123);
        Engine::Preferences::SetFloat("Volume", 0.75f);
        Engine::Preferences::SetText("Language", "en");
        Engine::Storage::Close();  // the last connection folds the log into the file
        return ReadAll(Engine::Storage::FilePath());
    }();
    return bytes;
}

// Mode 2: rows of "type index, storage class, length, bytes" into both tables of a fresh file.
void WriteRows(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    static const char* const kTypes[] = {"int", "float", "bool", "text", "Vec3", "int list", "float list",
                                         "bool list", "Vec3 list", "", "INT"};
    constexpr size_t kTypeCount = sizeof kTypes / sizeof kTypes[0];
    static const char* const kKeys[] = {"Money", "PassedLevels", "idBots0", "botPos0", "botType0", "k"};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    size_t at = 0;
    for (int row = 0; at + 3 <= size && row < 32; ++row) {
        const uint8_t typeIndex = data[at], storage = data[at + 1];
        const size_t length = std::min<size_t>(data[at + 2], size - at - 3);
        const uint8_t* value = data + at + 3;
        at += 3 + length;
        const char* table = row % 2 ? "preferences" : "save_values";
        const std::string sql = std::string("INSERT OR REPLACE INTO ") + table + "(key, type, value) VALUES(?1, ?2, ?3)";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) break;
        const char* key = kKeys[size_t(row / 2) % (sizeof kKeys / sizeof kKeys[0])];
        sqlite3_bind_blob(statement, 1, key, int(std::strlen(key)), SQLITE_TRANSIENT);
        if (typeIndex < kTypeCount)
            sqlite3_bind_text(statement, 2, kTypes[typeIndex], -1, SQLITE_STATIC);
        else
            sqlite3_bind_text(statement, 2, reinterpret_cast<const char*>(value), int(length), SQLITE_TRANSIENT);
        int64_t integer = 0;
        double real = 0;
        std::memcpy(&integer, value, std::min<size_t>(length, sizeof integer));
        std::memcpy(&real, value, std::min<size_t>(length, sizeof real));
        switch (storage % 5) {
            case 0: sqlite3_bind_int64(statement, 3, integer); break;
            case 1: sqlite3_bind_double(statement, 3, real); break;
            case 2: sqlite3_bind_text(statement, 3, reinterpret_cast<const char*>(value), int(length), SQLITE_TRANSIENT); break;
            case 3: sqlite3_bind_blob(statement, 3, value, int(length), SQLITE_TRANSIENT); break;
            default: sqlite3_bind_null(statement, 3); break;
        }
        sqlite3_step(statement);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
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
    if (size == 0) return 0;
    const uint8_t mode = data[0] % 3;
    ++data;
    --size;
    const std::string& baseline = Baseline();
    Engine::Storage::Close();
    const std::filesystem::path file = Engine::Storage::FilePath();
    for (const char* side : {"storage.db", "storage.db-wal", "storage.db-shm"}) std::filesystem::remove(Folder() / side);
    std::string bytes;
    if (mode == 0) {
        bytes.assign(reinterpret_cast<const char*>(data), size);
    } else if (mode == 1) {
        bytes = baseline;
        for (size_t at = 0; at + 3 <= size; at += 3) {
            const size_t offset = (size_t(data[at]) | size_t(data[at + 1]) << 8) % bytes.size();
            bytes[offset] = char(data[at + 2]);
        }
    }
    if (mode != 2) std::ofstream(file, std::ios::binary) << bytes;
    try {
        Engine::Storage::Open();
        if (mode == 2) {
            Engine::Storage::Close();
            WriteRows(file, data, size);
            Engine::Storage::Open();
        }
    } catch (const Engine::StorageError&) {
        // A refused file is never changed.
        if (mode != 2 && !bytes.empty() && ReadAll(file) != bytes) __builtin_trap();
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
