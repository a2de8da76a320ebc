#pragma once
// Reading the running application's content again after its files changed (F5, a folder watch).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine::ContentReload {

// Checks the content folder of the running application with the content checker; when it finds
// a problem, returns the problems and changes nothing. Otherwise reads the loaded assets again
// into the objects that are already loaded (every pointer to an asset stays valid; an asset whose
// authored values changed runs OnLoaded again), drops the loaded templates so that they are read
// again on use, and reads the build list again. The caller reloads the scene. Empty: reloaded.
std::vector<std::string> Reload();

// The files of a folder, by path, with their modification time and size: a change of any file
// (added, removed, written) changes the snapshot.
class FolderSnapshot {
public:
    explicit FolderSnapshot(std::string folder);
    // True when the folder differs from the last snapshot taken; takes a new one.
    bool Changed();

private:
    struct Stamp {
        int64_t modified = 0;
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Take() const;

    std::string _folder;
    std::map<std::string, Stamp> _files;
};

}  // namespace Engine::ContentReload
