#pragma once
#include <string>

namespace Engine {
class Transform;
}

namespace Tarn::Utilities {

// Named container objects in the active scene for objects spawned at run time.
class TransformFolders {
public:
    static constexpr const char* CreatedSuffix = " [created at runtime]";

    // The active object named `name`, else the one named `name` + CreatedSuffix, else a new
    // empty object of the latter name at the scene root. Inactive objects are not found.
    static Engine::Transform& Get(const std::string& name);
    static Engine::Transform& Projectiles();
};

}  // namespace Tarn::Utilities
