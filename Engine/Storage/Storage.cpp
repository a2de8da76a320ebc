/*
 * Decides which folder holds the storage file and owns the single connection to it. Settings exist
 * twice: a process-wide launch copy, and a copy in the running application's module, taken when
 * that module is made. Setters update both, getters prefer the running one, and Database builds
 * the path from them and opens the file on first use. Changing the name or folder drops the
 * connection, so a reference obtained from Database must not be kept across those calls or Close.
 */
#include "Engine/Storage/Storage.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <system_error>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Error.h"
#include "Engine/Storage/StorageDatabase.h"
#include "Engine/Storage/StorageError.h"

namespace Engine {

namespace {

// The settings a world's storage starts from: launch options, set before the application exists
// (the executables' flags, fixtures) or while it runs.
struct StorageSettings {
    std::string appName = Storage::DefaultAppName;
    std::filesystem::path folderOverride;
    int lockTimeoutMs = StorageDatabase::DefaultLockTimeoutMs;
};

StorageSettings& LaunchSettings() {
    static StorageSettings settings;
    return settings;
}

// The storage of one world: destroying the application closes its file. A world module, so it
// outlives the scene teardown and every other module, whose teardown may still save.
struct StorageWorld final : EngineModule {
    StorageSettings settings = LaunchSettings();
    std::unique_ptr<StorageDatabase> database;
};

// Initialised for its side effect: it registers the module type during static initialisation.
const bool registered = Application::RegisterWorldModule<StorageWorld>();

StorageWorld* World() { return Application::Exists() ? &Application::Current().Module<StorageWorld>() : nullptr; }

const StorageSettings& Settings() {
    StorageWorld* world = World();
    return world ? world->settings : LaunchSettings();
}

// Tries HOME, then the user's entry in the password database. sysconf may return -1 when there is
// no fixed limit, and then 16384 bytes are used. getpwuid_r returns 0 even when the user has no
// entry, so found is tested too. pw_dir points into buffer and is copied into the returned path
// before the buffer goes.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    throw StorageError("No data folder: neither XDG_DATA_HOME nor HOME is set and the user has no home folder");
}

}  // namespace

// The name becomes one path component, so an empty name, "." or "..", or one with a slash is
// refused before anything changes. Setting the current name again keeps the file open.
void Storage::SetAppName(std::string name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        throw ArgumentError("The application name \"" + name + "\" cannot be a folder name");
    LaunchSettings().appName = name;
    StorageWorld* world = World();
    if (!world || name == world->settings.appName) return;
    world->database.reset();
    world->settings.appName = std::move(name);
}

const std::string& Storage::AppName() { return Settings().appName; }

void Storage::SetLockTimeout(int milliseconds) {
    if (milliseconds < 0) throw ArgumentError("The lock timeout cannot be negative");
    LaunchSettings().lockTimeoutMs = milliseconds;
    if (StorageWorld* world = World()) world->settings.lockTimeoutMs = milliseconds;
}

int Storage::LockTimeout() { return Settings().lockTimeoutMs; }

// An empty path must stay empty, because that is how DataFolder recognises that no override is
// set. With the working directory /games, "saves/../data" becomes /games/data.
void Storage::SetDataFolder(const std::filesystem::path& folder) {
    // Made absolute now, so a later change of the working directory cannot move the saves.
    std::filesystem::path resolved = folder.empty() ? folder : std::filesystem::absolute(folder).lexically_normal();
    LaunchSettings().folderOverride = resolved;
    if (StorageWorld* world = World()) {
        world->database.reset();
        world->settings.folderOverride = std::move(resolved);
    }
}

const std::filesystem::path& Storage::DataFolderOverride() { return Settings().folderOverride; }

std::filesystem::path Storage::DefaultDataFolder() {
    // XDG asks for relative values to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / Settings().appName;
    return HomeFolder() / ".local" / "share" / Settings().appName;
}

std::filesystem::path Storage::DataFolder() {
    const auto& folder = Settings().folderOverride;
    return folder.empty() ? DefaultDataFolder() : folder;
}

std::filesystem::path Storage::FilePath() { return DataFolder() / FileName; }

void Storage::Open() { Database(); }

void Storage::Close() {
    if (StorageWorld* world = World()) world->database.reset();
}

bool Storage::IsOpen() {
    StorageWorld* world = World();
    return world && world->database;
}

// If creating the folder or opening the file throws, state.database stays empty, so the next call
// tries again. A folder that already exists is no error for create_directories.
StorageDatabase& Storage::Database() {
    auto& state = Application::Current().Module<StorageWorld>();
    if (!state.database) {
        std::filesystem::path folder = DataFolder();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            throw StorageError("Could not create the data folder \"" + folder.string() + "\": " + error.message());
        state.database = std::make_unique<StorageDatabase>(folder / FileName, state.settings.lockTimeoutMs);
    }
    return *state.database;
}

}  // namespace Engine
