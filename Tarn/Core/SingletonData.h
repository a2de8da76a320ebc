#pragma once
#include "Engine/Content/Assets.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/TypeInfo.h"

namespace Tarn::Utilities {

// Base of the settings assets that exist once: Instance loads the asset named after the simple
// type name ("CoreSettings") on first use and keeps it for the process; null when there is none.
template <class T>
class SingletonData : public Engine::Asset {
public:
    // Where the authoring tools keep these assets; the running game loads them by name.
    static constexpr const char* PathToResourcesFolder = "Assets/Resources";

    static T* Instance() {
        if (T* loaded = _instance.Get()) return loaded;
        // A handle, so an unloaded asset (tests unload all) is loaded again rather than dangling.
        _instance = Engine::Assets::Load<T>(Engine::TypeInfo::Of<T>().name());
        return _instance.Get();
    }

protected:
    SingletonData() = default;

private:
    static inline Engine::Ptr<T> _instance;
};

}  // namespace Tarn::Utilities
