#pragma once
#include <filesystem>
#include <string>

namespace Engine {

class StorageDatabase;

// Where the save store, the preference store and the other per-user files (analytics) live, and
// the running application's connection to the storage file. The file opens on first use and
// closes with the application; a file that cannot be opened is reported with a StorageError every
// time and is never replaced. The app name and the data folder are launch options: set before the
// application exists they hold for every application made afterwards, set while one runs they
// hold for it too.
class Storage {
public:
    static constexpr const char* FileName = "storage.db";
    static constexpr const char* DefaultAppName = "armada";

    // The folder name under the user's data folder; closes the open file if that changes the path.
    static void SetAppName(std::string name);
    static const std::string& AppName();

    // Points every store at another folder (the executables' data-folder flag, tests); an empty
    // path goes back to the default. Closes the open file; the next use opens the new one.
    static void SetDataFolder(const std::filesystem::path& folder);
    // The folder set above, or empty.
    static const std::filesystem::path& DataFolderOverride();
    // $XDG_DATA_HOME/<app> if that is an absolute path, else ~/.local/share/<app>.
    static std::filesystem::path DefaultDataFolder();
    static std::filesystem::path DataFolder();
    static std::filesystem::path FilePath();

    // How long a write waits for another process holding the file's write lock before it fails
    // (a launch option like the folder; applies from the next open of the file).
    static void SetLockTimeout(int milliseconds);
    static int LockTimeout();

    // Opens the file now (creating folder and file on a first launch), so that a damaged file
    // stops the program at start rather than at its first save.
    static void Open();
    // Closes the file; the next use reopens it, as a restart would.
    static void Close();
    static bool IsOpen();

    // The open file, opened on first use (needs a running application).
    static StorageDatabase& Database();
};

}  // namespace Engine
