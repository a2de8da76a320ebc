#pragma once
#include <vector>

#include "App/ArtGen/Raster.h"

namespace ArtGen {

struct Icon {
    const char* name;  // the file is Images/<name>.png
    const char* shows;
    Image (*draw)();
};

// Every icon and sprite of the game, in the order they are written.
std::vector<Icon> Icons();

}  // namespace ArtGen
