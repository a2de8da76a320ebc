/*
 * Loads assets, object trees and scenes from JSON and writes objects back as JSON. Each read
 * follows one order: parse, build while the ReadContext gathers references and problems, resolve
 * the references, then call Finish before handing out the result. References wait until everything
 * is built because they may point at something that comes later in the text. BuildTree and
 * BuildScene hold this sequence for both the text and the file entry points, which differ only in
 * where the JSON comes from.
 */
#include "Engine/Content/ContentLoader.h"

#include <filesystem>

#include "Engine/Content/Assets.h"
#include "Engine/Content/detail/AssetFactory.h"
#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Content/detail/ContentWorld.h"
#include "Engine/Content/detail/ContentWriter.h"
#include "Engine/Content/detail/References.h"
#include "Engine/Content/detail/TreeBuilder.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"

// The public face of content loading; the work is done in detail/: the template store, building
// trees, resolving references, checking and writing.

namespace Engine {

ENGINE_REGISTER(Asset, Asset)

namespace fs = std::filesystem;
using Content::Json;
using Content::ReadContext;

std::unique_ptr<Asset> ContentLoader::ReadAsset(const std::string& text, const std::string& file) {
    ReadContext ctx(file);
    std::unique_ptr<Asset> asset = Content::MakeAsset(Content::Parse(text, file), ctx, nullptr, {});
    // No object tree is built for a lone asset, so ResolveRefs gets null in place of a TreeBuild.
    Content::ResolveRefs(nullptr, ctx);
    ctx.Finish();
    return asset;
}

// Returns null both for a name that can't be an asset name, such as "a/b", and for a file that
// doesn't exist. A file that exists but is broken throws instead.
Asset* ContentLoader::LoadAssetFile(const std::string& name, const TypeInfo* expected,
                                    const std::function<Asset*(std::unique_ptr<Asset>)>& adopt) {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "..")
        return nullptr;  // asset names never leave the Resources folder
    fs::path file = fs::path(Assets::ContentFolder()) / "Resources" / (name + ".json");
    std::error_code ec;
    if (!fs::exists(file, ec)) return nullptr;
    std::string where = file.string();
    ReadContext ctx(where);
    // Ownership passes to adopt here, and the pointer it returns is the one the caller gets back.
    Asset* adopted = adopt(Content::MakeAsset(Content::Parse(Content::ReadText(file), where), ctx, expected, name));
    Content::ResolveRefs(nullptr, ctx);
    ctx.Finish();
    return adopted;
}

namespace {

SceneObject& BuildTree(const Json& j, const std::string& file, Scene& scene) {
    ReadContext ctx(file);
    Content::TreeBuild b{ctx, scene, true, {}, {}};
    SceneObject& root = Content::BuildNode(b, j, nullptr, "", 0);
    Content::ResolveRefs(&b, ctx);
    ctx.Finish();
    return root;
}

// Declared ahead because ReadScene uses it before its definition further down.
std::unique_ptr<Scene> BuildScene(const Json& j, const std::string& file, const std::string& sceneName);

}  // namespace

SceneObject& ContentLoader::ReadTree(const std::string& text, const std::string& file, Scene& scene) {
    return BuildTree(Content::Parse(text, file), file, scene);
}

SceneObject& ContentLoader::ReadTreeFile(const std::string& file, Scene& scene) {
    // Holding the shared pointer keeps the parsed JSON alive while BuildTree reads from it.
    std::shared_ptr<const Json> j = Content::ParsedFile(file);
    return BuildTree(*j, file, scene);
}

SceneObject* ContentLoader::LoadTemplate(const std::string& name) { return Templates::Get(name); }

std::unique_ptr<Scene> ContentLoader::ReadScene(const std::string& text, const std::string& file,
                                                const std::string& sceneName) {
    return BuildScene(Content::Parse(text, file), file, sceneName);
}

namespace {
// Accepts an object with "objects" or a bare array of objects. Both end in the same loop, and
// problems are named under "/objects" in either form.
std::unique_ptr<Scene> BuildScene(const Json& j, const std::string& file, const std::string& sceneName) {
    auto scene = std::make_unique<Scene>(sceneName, false);
    ReadContext ctx(file);
    const Json* objects = &j;
    if (j.is_object()) {
        for (const auto& item : j.items()) {
            const std::string& k = item.key();
            // Catches misspelt keys: "object" is reported at "/object" as an unknown scene
            // property.
            if (k != "objects") ctx.Attempt([&] { ctx.Fail("/" + k, "unknown scene property \"" + k + "\""); });
        }
        auto it = j.find("objects");
        if (it == j.end()) ctx.Fail("", "a scene needs \"objects\"");
        objects = &*it;
    }
    if (!objects->is_array()) ctx.Fail("/objects", "expected an array of objects");
    Content::TreeBuild b{ctx, *scene, false, {}, {}};
    // Each object gets its own Attempt and its own path, so a problem in the third one is reported
    // under "/objects/2".
    for (size_t i = 0; i < objects->size(); ++i)
        ctx.Attempt([&] { Content::BuildNode(b, (*objects)[i], nullptr, "/objects/" + std::to_string(i), 0); });
    Content::ResolveRefs(&b, ctx);
    // Must come before the return: when it throws, the unique_ptr destroys the scene together with
    // what was built in it.
    ctx.Finish();
    return scene;
}
}  // namespace

std::unique_ptr<Scene> ContentLoader::LoadSceneFile(const std::string& name) {
    // Refuses ".." anywhere in the name, so "a..b" is no scene name, while LoadAssetFile refuses
    // only a name that is exactly "..".
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        name.find('\0') != std::string::npos) {
        std::string shown;
        // Spells a NUL as the two characters \0, because a message read as a C string would end at
        // the NUL itself.
        for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
        throw ContentError("\"" + shown + "\" is not a scene name");
    }
    fs::path file = fs::path(Assets::ContentFolder()) / "Scenes" / (name + ".json");
    std::error_code ec;
    // A missing scene file throws, unlike a missing asset file, for which LoadAssetFile returns
    // null.
    if (!fs::exists(file, ec)) throw ContentError(file.string() + ": no such scene file");
    std::shared_ptr<const Json> j = Content::ParsedFile(file);
    return BuildScene(*j, file.string(), name);
}

// ContentReload compares two of these texts, taken before and after copying fields, to decide
// whether an asset's OnLoaded runs again. A change that doesn't show in this output therefore
// doesn't trigger it.
std::string ContentLoader::WriteObject(const Object& object, const SceneObject* root) {
    Json out = Content::WriteFields(object.Type().AllFields(), static_cast<const void*>(&object), Content::MakeRefWriter(root));
    out[Content::TypeKey()] = object.Type().fullName();
    return out.dump(2);
}

std::string ContentLoader::WriteTree(const SceneObject& root) {
    return Content::TreeToJson(root, Content::MakeRefWriter(&root)).dump(2);
}

// Joins the rules of the active ContentWorld, so a world must be active when this is called.
void ContentLoader::AddRule(std::string name, ContentRule rule) {
    Content::ContentWorld::Active().rules.emplace_back(std::move(name), std::move(rule));
}

// Goes into a list apart from the active world's rules and asks for no active world, which is what
// lets it be called at static initialisation.
void ContentLoader::RegisterRule(std::string name, ContentRule rule) {
    Content::RegisteredRules().emplace_back(std::move(name), std::move(rule));
}

}  // namespace Engine
