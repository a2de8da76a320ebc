// Feeds arbitrary bytes to the storage file's open check as the file itself, then reads a key of
// every value type: every input must end in an open file with values or a StorageError (or a
// type error), never a crash, and a refused file is left byte for byte as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/StorageDatabase.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        Engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::filesystem::path file = Folder() / "storage.db";
    for (const char* side : {"storage.db", "storage.db-wal", "storage.db-shm"}) std::filesystem::remove(Folder() / side);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;
    try {
        Engine::StorageDatabase database(file, 0);
        for (Engine::StoreKind store : {Engine::StoreKind::Save, Engine::StoreKind::Preferences}) {
            for (const char* key : {"Money", "PassedLevels", "idBots0", "botPos0", "botType0", ""}) {
                Engine::StorageStatement s = database.Select(store, key);
                while (s.Step()) {
                    (void)s.TypeOf(0);
                    (void)s.Bytes(0);
                    (void)s.Bytes(1);
                    (void)s.Int(1);
                    (void)s.Real(1);
                }
            }
        }
    } catch (const Engine::Error&) {
        // A refused file is never changed.
        if (size > 0 && ReadAll(file) != bytes) __builtin_trap();
    }
    return 0;
}
