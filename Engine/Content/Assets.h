#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Asset.h"
#include "Engine/Core/TypeInfo.h"

namespace Engine {

// Assets by name. Load<T>("CoreSettings") reads content/Resources/CoreSettings.json once (the
// file names its type) and keeps the instance for the application; a missing file yields null.
// Each application has a store of its own, so a new one starts with nothing loaded.
namespace Assets {
// The content folder (default: TARN_CONTENT_DIR, else "content").
const std::string& ContentFolder();
// A launch option: the folder of every application made from now on, and of the running one.
void SetContentFolder(std::string folder);

Asset* LoadAny(std::string_view name, const TypeInfo* expected);
template <class T>
T* Load(std::string_view name) {
    return dynamic_cast<T*>(LoadAny(name, &TypeInfo::Of<T>()));
}
// Adds an asset made in code under a name (tests, generated assets). Replaces nothing: a second
// asset under a taken name is refused with InvalidOperationError.
Asset& Add(std::string name, std::unique_ptr<Asset> asset);
template <class T>
T& Add(std::string name) {
    auto a = std::make_unique<T>();
    T& ref = *a;
    Add(std::move(name), std::move(a));
    return ref;
}
// Every loaded asset of type T (or derived).
std::vector<Asset*> FindAllOfType(const TypeInfo& type);
// Forgets every asset (tests only): handles to them read null afterwards.
void UnloadAll();
// Hands the running application's content (assets, templates, the build list) on to the next
// application when it ends, instead of dropping it, as a relaunch finds its files unchanged:
// content made in code then survives a restart. (Content made while no application runs always
// goes to the next one.)
void KeepForNextApplication();
}  // namespace Assets

}  // namespace Engine
