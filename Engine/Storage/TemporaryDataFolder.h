#pragma once
#include <filesystem>

namespace Engine {

// Points the stores at a fresh, empty folder under the system's temporary folder for as long as
// it lives, then closes the file, deletes the folder and restores the folder used before. Tests
// use it so no run ever reads or writes the user's real saves.
class TemporaryDataFolder {
public:
    TemporaryDataFolder();
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    std::filesystem::path _previous;
};

}  // namespace Engine
