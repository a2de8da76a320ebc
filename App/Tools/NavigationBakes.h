#pragma once
#include <string>
#include <vector>

// The navigation meshes baked ahead for the game's levels, shipped in the content folder's
// NavigationBakes/ so that no level's first frame builds one. They are keyed by the geometry
// they were built from: a level whose geometry changed after the bake builds its mesh again at
// run time, until the bakes are made anew with `armada --rebake-navigation`.
namespace NavigationBakes {

// The folder of the shipped bakes in a content folder.
std::string FolderIn(const std::string& contentFolder);

// What a level's start did with its navigation mesh.
struct LevelStart {
    int level = 0;        // index in GameplaySettings' levels
    std::string name;     // the level template's root object
    bool reachedMesh = false;  // a mesh was in place within the frames allowed
    size_t builds = 0;         // meshes built (not loaded)
    size_t shippedLoads = 0;   // meshes loaded from the shipped folder
};

// Starts every level of the content folder set in Assets, each in an application and an empty
// data folder of its own, with `shippedFolder` as the shipped bakes (and, when `bakeFolder` is
// not empty, built meshes written there), and plays until its mesh is in place. Needs that no
// application is running. An empty result with `why` set: the game could not start.
std::vector<LevelStart> StartEveryLevel(const std::string& shippedFolder, const std::string& bakeFolder,
                                        std::string* why);

// Makes the shipped bakes of the content folder set in Assets anew: every .navbake file in its
// NavigationBakes/ is removed, and every level's mesh is built and written there. Returns the
// files written; `why` says what went wrong when it returns false.
bool Rebake(std::vector<std::string>& written, std::string* why);

// The ways the shipped bakes do not fit the content set in Assets: levels whose first frame
// would build a mesh, and bake files that no level uses. Empty when they fit.
std::vector<std::string> Problems();

// The command that makes the shipped bakes anew, for messages.
inline constexpr const char* kRebakeCommand = "build/bin/armada --rebake-navigation";

}  // namespace NavigationBakes
