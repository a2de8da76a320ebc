/*
 * Creates an asset from its JSON in a fixed order: the type is checked first, then the object is
 * made, named and filled from the fields, while references stay queued in the context for the
 * caller to resolve.
 */
#include "Engine/Content/detail/AssetFactory.h"

#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Core/Asset.h"

namespace Engine::Content {

std::unique_ptr<Asset> MakeAsset(const Json& j, ReadContext& ctx, const TypeInfo* expected, const std::string& name) {
    if (!j.is_object()) ctx.Fail("", "expected an object with \"$type\"");
    const TypeInfo& type = FindType(j, ctx, "");
    if (!IsAssetType(type)) ctx.Fail("/$type", "\"" + type.fullName() + "\" is not an asset type");
    // A derived type passes too; a null expected accepts every asset type.
    if (expected && !type.IsA(*expected))
        ctx.Fail("/$type", "the asset is a " + type.fullName() + ", not a " + expected->fullName());
    std::unique_ptr<Object> made = type.Create();
    if (!made) ctx.Fail("/$type", "\"" + type.fullName() + "\" can't be created");
    // The cast relies on the IsAssetType check above.
    std::unique_ptr<Asset> asset(static_cast<Asset*>(made.release()));
    if (!name.empty()) asset->SetName(name);
    ReadFields(type.AllFields(), static_cast<Object*>(asset.get()), j, ctx, "", {"$type"});
    return asset;
}

}  // namespace Engine::Content
