#pragma once
#include "Engine/Core/Error.h"

namespace Engine {

// The storage file could not be opened, read or written: damaged, not ours, read-only, disk full.
ENGINE_DECLARE_ERROR(StorageError, PlatformError)
// A key was loaded as another type than the one it was saved with.
ENGINE_DECLARE_ERROR(StorageTypeError, InvalidOperationError)

}  // namespace Engine
