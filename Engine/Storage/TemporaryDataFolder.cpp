/*
 * Creates a uniquely named folder and makes it the data folder, then on destruction restores the
 * earlier override and deletes the folder.
 */
#include "Engine/Storage/TemporaryDataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageError.h"

namespace Engine {

TemporaryDataFolder::TemporaryDataFolder() : _previous(Storage::DataFolderOverride()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarn-data-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data()))
        throw StorageError("Could not create a temporary data folder from \"" + pattern + "\": " + std::strerror(errno));
    _path = pattern;
    Storage::SetDataFolder(_path);
}

TemporaryDataFolder::~TemporaryDataFolder() {
    // Comes before the delete, so the stores have left the folder when its files go.
    Storage::SetDataFolder(_previous);
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace Engine
