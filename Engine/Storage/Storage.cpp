/*
 * Decides where the storage file lives and holds the one connection to it. An explicit folder
 * wins, then an absolute XDG_DATA_HOME, then the home folder; the application name is appended
 * only in the last two cases. Settings and connection share one state: changing a setting closes
 * the connection, and the next Database call opens the file at the new place.
 */
#include "Engine/Storage/Storage.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <system_error>
#include <vector>

#include "Engine/Core/Error.h"
#include "Engine/Storage/StorageDatabase.h"
#include "Engine/Storage/StorageError.h"

namespace Engine {

namespace {

struct StorageState {
    std::string appName = Storage::DefaultAppName;
    std::filesystem::path folderOverride;
    std::unique_ptr<StorageDatabase> database;
};

StorageState& State() {
    static StorageState state;
    return state;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to report. The strings of `entry` live in this buffer,
    // so it must last until the path is copied out.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 for a user without an entry and then leaves `found` null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    throw StorageError("No data folder: neither XDG_DATA_HOME nor HOME is set and the user has no home folder");
}

}  // namespace

void Storage::SetAppName(std::string name) {
    // The name must be a single path component: "game" passes, "a/b" and ".." do not. A rejected
    // name leaves the open file alone.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        throw ArgumentError("The application name \"" + name + "\" cannot be a folder name");
    if (name == State().appName) return;
    Close();
    State().appName = std::move(name);
}

const std::string& Storage::AppName() { return State().appName; }

void Storage::SetDataFolder(const std::filesystem::path& folder) {
    // Made absolute now, so a later change of the working directory cannot move the saves.
    std::filesystem::path resolved = folder.empty() ? folder : std::filesystem::absolute(folder).lexically_normal();
    Close();
    State().folderOverride = std::move(resolved);
}

const std::filesystem::path& Storage::DataFolderOverride() { return State().folderOverride; }

std::filesystem::path Storage::DefaultDataFolder() {
    // XDG asks for relative values to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / State().appName;
    return HomeFolder() / ".local" / "share" / State().appName;
}

std::filesystem::path Storage::DataFolder() {
    const auto& folder = State().folderOverride;
    return folder.empty() ? DefaultDataFolder() : folder;
}

std::filesystem::path Storage::FilePath() { return DataFolder() / FileName; }

void Storage::Open() { Database(); }

// References obtained from Database are invalid after this.
void Storage::Close() { State().database.reset(); }

bool Storage::IsOpen() { return State().database != nullptr; }

StorageDatabase& Storage::Database() {
    auto& state = State();
    if (!state.database) {
        std::filesystem::path folder = DataFolder();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            throw StorageError("Could not create the data folder \"" + folder.string() + "\": " + error.message());
        // Assigned only once the constructor has succeeded, so a failed open leaves the pointer
        // null and the next call tries again.
        state.database = std::make_unique<StorageDatabase>(folder / FileName);
    }
    return *state.database;
}

}  // namespace Engine
