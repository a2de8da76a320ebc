#include "Engine/Content/ContentLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "Engine/Content/Assets.h"
#include "Engine/Content/AuthoredEvent.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Content/detail/FieldIO.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Log/Log.h"

namespace Engine {

ENGINE_REGISTER(Asset, Asset)

namespace fs = std::filesystem;
using Content::Json;
using Content::ReadContext;

namespace {

constexpr size_t kMaxFileBytes = 64u << 20;  // content files are small; refuse anything absurd
constexpr int kMaxDepth = 64;                 // nesting of objects and template instances

std::string ReadText(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec) throw ContentError(file.string() + ": can't read the file (" + ec.message() + ")");
    if (size > kMaxFileBytes) throw ContentError(file.string() + ": the file is too large for a content file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": can't open the file");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Json Parse(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw ContentError(file + ": invalid JSON: " + e.what());
    }
}

const std::string& TypeKey() {
    static const std::string k = "$type";
    return k;
}

const TypeInfo& FindType(const Json& j, ReadContext& ctx, const std::string& path) {
    auto it = j.find(TypeKey());
    if (it == j.end() || !it->is_string()) ctx.Fail(path, "missing \"$type\" (the type's name)");
    std::string name = it->get<std::string>();
    TypeInfo* t = TypeInfo::Find(name);
    if (!t) ctx.Fail(path + "/$type", "unknown type \"" + name + "\"");
    return *t;
}

bool IsAssetType(const TypeInfo& t) { return t.IsA(TypeInfo::Of<Asset>()); }

// ---- template store ------------------------------------------------------------------------

struct TemplateStore {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Templates", false);
    std::unordered_map<std::string, Ptr<SceneObject>> byName;
    std::vector<std::string> loading;  // names being loaded, to catch cycles
};
TemplateStore& Tpl() {
    static TemplateStore s;
    return s;
}

// ---- building trees -------------------------------------------------------------------------

struct TreeBuild {
    ReadContext& ctx;
    Scene& scene;
    bool single;  // a template: one root, paths start below it
    std::vector<SceneObject*> roots;
    std::unordered_map<std::string, SceneObject*> ids;
};

SceneObject* TemplateRoot(const std::string& name, ReadContext& ctx, const std::string& path) {
    SceneObject* t = Templates::Get(name);
    if (!t) ctx.Fail(path, "no template named \"" + name + "\"");
    return t;
}

Vec3 ReadVec3(const Json& j, ReadContext& ctx, const std::string& path) {
    Vec3 v;
    Content::ReadValue(ValueTypeOf<Vec3>(), j, &v, ctx, path);
    return v;
}

void ApplyObjectProps(SceneObject& o, const Json& node, ReadContext& ctx, const std::string& path) {
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) ctx.Fail(path + "/name", "expected a text, found " + Content::TypeNameOf(*it));
        o.SetName(it->get<std::string>());
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) ctx.Fail(path + "/tag", "expected a text, found " + Content::TypeNameOf(*it));
        o.SetTag(it->get<std::string>());
    }
    if (auto it = node.find("layer"); it != node.end()) {
        int layer = -1;
        if (it->is_string()) layer = Layers::FromName(it->get<std::string>());
        else if (it->is_number_integer()) layer = it->get<int>();
        if (layer < 0 || layer > 31) ctx.Fail(path + "/layer", "unknown layer " + it->dump());
        o.SetLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) ctx.Fail(path + "/active", "expected true or false, found " + Content::TypeNameOf(*it));
        o.SetActive(it->get<bool>());
    }
    Transform& t = o.transform();
    if (auto it = node.find("position"); it != node.end()) t.SetLocalPosition(ReadVec3(*it, ctx, path + "/position"));
    if (auto it = node.find("rotation"); it != node.end())
        t.SetLocalRotation(Quat::FromEuler(ReadVec3(*it, ctx, path + "/rotation")));
    if (auto it = node.find("scale"); it != node.end()) {
        if (it->is_number()) {
            float s = float(it->get<double>());
            t.SetLocalScale({s, s, s});
        } else {
            t.SetLocalScale(ReadVec3(*it, ctx, path + "/scale"));
        }
    }
}

void ReadComponent(SceneObject& o, const Json& j, ReadContext& ctx, const std::string& path) {
    if (!j.is_object()) ctx.Fail(path, "expected a component object, found " + Content::TypeNameOf(j));
    const TypeInfo& type = FindType(j, ctx, path);
    if (!type.IsComponent()) ctx.Fail(path + "/$type", "\"" + type.fullName() + "\" is not a component type");
    if (&type == &TypeInfo::Of<Transform>())
        ctx.Fail(path + "/$type", "the transform is set with position, rotation and scale on the object");
    std::unique_ptr<Object> made = type.Create();
    if (!made) ctx.Fail(path + "/$type", "\"" + type.fullName() + "\" can't be created (abstract or without a factory)");
    auto* c = static_cast<Component*>(made.release());
    std::unique_ptr<Component> owned(c);
    if (auto it = j.find("enabled"); it != j.end()) {
        if (!it->is_boolean()) ctx.Fail(path + "/enabled", "expected true or false");
        c->SetEnabled(it->get<bool>());
    }
    o.Add(std::move(owned), type);
    Content::ReadFields(type.AllFields(), static_cast<Object*>(c), j, ctx, path, {"$type", "enabled"});
}

void ReadComponents(SceneObject& o, const Json& node, ReadContext& ctx, const std::string& path) {
    auto it = node.find("components");
    if (it == node.end()) return;
    if (!it->is_array()) ctx.Fail(path + "/components", "expected an array, found " + Content::TypeNameOf(*it));
    for (size_t i = 0; i < it->size(); ++i) ReadComponent(o, (*it)[i], ctx, path + "/components/" + std::to_string(i));
}

SceneObject* WalkPath(SceneObject* from, std::string_view objPath, ReadContext& ctx, const std::string& where,
                      const std::string& ref) {
    SceneObject* at = from;
    while (!objPath.empty()) {
        size_t slash = objPath.find('/');
        std::string_view part = objPath.substr(0, slash);
        SceneObject* next = nullptr;
        for (Transform* c : at->transform().children()) {
            if (c->sceneObject().name() != part) continue;
            if (next) ctx.Fail(where, "the path \"" + ref + "\" is ambiguous: two objects are named \"" + std::string(part) + "\"");
            next = &c->sceneObject();
        }
        if (!next) return nullptr;
        at = next;
        objPath = slash == std::string_view::npos ? std::string_view() : objPath.substr(slash + 1);
    }
    return at;
}

// "Board/Boat0", "Board/Boat0:BoatMergeHub", "#boat0:Collider[1]", ".", ":Level".
Object* ResolvePathIn(TreeBuild* b, SceneObject* singleRoot, const std::string& ref, ReadContext& ctx,
                      const std::string& where) {
    std::string objPart = ref, compPart;
    if (size_t colon = ref.find(':'); colon != std::string::npos) {
        objPart = ref.substr(0, colon);
        compPart = ref.substr(colon + 1);
    }
    SceneObject* obj = nullptr;
    if (!objPart.empty() && objPart[0] == '#') {
        if (!b) ctx.Fail(where, "ids (\"#...\") only work inside object trees");
        std::string id = objPart.substr(1), rest;
        if (size_t slash = id.find('/'); slash != std::string::npos) {
            rest = id.substr(slash + 1);
            id = id.substr(0, slash);
        }
        auto it = b->ids.find(id);
        if (it == b->ids.end()) ctx.Fail(where, "no object has the id \"" + id + "\"");
        obj = WalkPath(it->second, rest, ctx, where, ref);
    } else if (singleRoot) {
        obj = (objPart.empty() || objPart == ".") ? singleRoot : WalkPath(singleRoot, objPart, ctx, where, ref);
    } else {
        if (!b) ctx.Fail(where, "no object tree to resolve \"" + ref + "\" in");
        std::string_view p = objPart;
        size_t slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        for (SceneObject* r : b->roots) {
            if (r->name() != first) continue;
            if (obj) ctx.Fail(where, "the path \"" + ref + "\" is ambiguous: two root objects are named \"" + std::string(first) + "\"");
            obj = r;
        }
        if (obj && slash != std::string_view::npos) obj = WalkPath(obj, p.substr(slash + 1), ctx, where, ref);
    }
    if (!obj) ctx.Fail(where, "dangling reference: nothing at \"" + ref + "\"");
    if (compPart.empty()) return obj;
    int index = 0;
    if (size_t br = compPart.find('['); br != std::string::npos && compPart.back() == ']') {
        try {
            index = std::stoi(compPart.substr(br + 1, compPart.size() - br - 2));
        } catch (...) {
            ctx.Fail(where, "bad component index in \"" + ref + "\"");
        }
        compPart = compPart.substr(0, br);
    }
    TypeInfo* type = TypeInfo::Find(compPart);
    if (!type) ctx.Fail(where, "unknown type \"" + compPart + "\" in \"" + ref + "\"");
    int seen = 0;
    for (auto& c : obj->components())
        if (c->Type().IsA(*type) && seen++ == index) return c.get();
    ctx.Fail(where, "dangling reference: " + obj->name() + " has no " + compPart + (index ? "[" + std::to_string(index) + "]" : "") +
                        " for \"" + ref + "\"");
}

// Sets the reference and checks that it stuck (the handle refuses objects of other types).
bool TrySet(const Content::PendingRef& r, Object* target) {
    r.type->setRef(r.address, target->id());
    return r.type->getRef(r.address) == target->id();
}

void SetReference(const Content::PendingRef& r, Object* target, ReadContext& ctx) {
    if (TrySet(r, target)) return;
    // An object stands for its first component of the wanted type.
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        for (auto& c : o->components())
            if (TrySet(r, c.get())) return;
    }
    r.type->setRef(r.address, {});
    ctx.Fail(r.jsonPath, "the reference names " + target->ToString() + ", which is not a " + r.type->target().fullName());
}

void ResolveRefs(TreeBuild* b, ReadContext& ctx) {
    // Resolving may load assets and templates, which use their own contexts.
    auto refs = std::move(ctx.refs);
    ctx.refs.clear();
    SceneObject* single = b && b->single && !b->roots.empty() ? b->roots.front() : nullptr;
    for (auto& r : refs) {
        const TypeInfo& target = r.type->target();
        const Json& v = r.value;
        Object* found = nullptr;
        if (v.is_object()) {
            auto tpl = v.find("template");
            auto asset = v.find("asset");
            for (auto& [k, x] : v.items())
                if (k != "template" && k != "asset" && k != "path") ctx.Fail(r.jsonPath + "/" + k, "unknown key of a reference");
            if (tpl != v.end()) {
                if (!tpl->is_string()) ctx.Fail(r.jsonPath + "/template", "expected a template name");
                SceneObject* root = TemplateRoot(tpl->get<std::string>(), ctx, r.jsonPath);
                std::string path = v.contains("path") && v["path"].is_string() ? v["path"].get<std::string>() : std::string();
                found = path.empty() ? root : ResolvePathIn(nullptr, root, path, ctx, r.jsonPath);
            } else if (asset != v.end()) {
                if (!asset->is_string()) ctx.Fail(r.jsonPath + "/asset", "expected an asset name");
                found = Assets::LoadAny(asset->get<std::string>(), &target);
                if (!found) ctx.Fail(r.jsonPath, "no asset named \"" + asset->get<std::string>() + "\"");
            } else {
                ctx.Fail(r.jsonPath, "a reference object needs \"template\" or \"asset\"");
            }
        } else {
            std::string s = v.get<std::string>();
            if (IsAssetType(target)) {
                found = Assets::LoadAny(s, &target);
                if (!found) ctx.Fail(r.jsonPath, "no asset named \"" + s + "\"");
            } else if (!b) {
                // Outside object trees (settings assets), a name is a template, optionally with a path.
                std::string name = s, path;
                if (size_t cut = s.find_first_of("/:"); cut != std::string::npos) {
                    name = s.substr(0, cut);
                    path = s[cut] == '/' ? s.substr(cut + 1) : s.substr(cut);
                }
                SceneObject* root = TemplateRoot(name, ctx, r.jsonPath);
                found = path.empty() ? root : ResolvePathIn(nullptr, root, path, ctx, r.jsonPath);
            } else {
                found = ResolvePathIn(b, single, s, ctx, r.jsonPath);
            }
        }
        SetReference(r, found, ctx);
    }
}

void ApplyOverrides(TreeBuild& b, SceneObject& instance, const Json& overrides, const std::string& path) {
    ReadContext& ctx = b.ctx;
    if (!overrides.is_object()) ctx.Fail(path, "expected an object of paths, found " + Content::TypeNameOf(overrides));
    for (auto& [key, value] : overrides.items()) {
        std::string where = path + "/" + key;
        Object* target = ResolvePathIn(nullptr, &instance, key, ctx, where);
        if (!value.is_object()) ctx.Fail(where, "expected an object of values, found " + Content::TypeNameOf(value));
        if (auto* o = dynamic_cast<SceneObject*>(target)) {
            for (auto& [k, x] : value.items())
                if (k != "name" && k != "tag" && k != "layer" && k != "active" && k != "position" && k != "rotation" && k != "scale")
                    ctx.Fail(where + "/" + k, "unknown object property \"" + k + "\"");
            ApplyObjectProps(*o, value, ctx, where);
        } else {
            auto* c = static_cast<Component*>(target);
            if (auto it = value.find("enabled"); it != value.end()) {
                if (!it->is_boolean()) ctx.Fail(where + "/enabled", "expected true or false");
                c->SetEnabled(it->get<bool>());
            }
            Content::ReadFields(c->Type().AllFields(), static_cast<Object*>(c), value, ctx, where, {"enabled"});
        }
    }
}

SceneObject& BuildNode(TreeBuild& b, const Json& node, Transform* parent, const std::string& path, int depth) {
    ReadContext& ctx = b.ctx;
    if (depth > kMaxDepth) ctx.Fail(path, "objects are nested too deeply");
    if (!node.is_object()) ctx.Fail(path, "expected an object node, found " + Content::TypeNameOf(node));
    static const char* allowed[] = {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                                    "components", "children", "template", "overrides"};
    for (auto& [k, v] : node.items()) {
        bool ok = false;
        for (const char* a : allowed) ok |= k == a;
        if (!ok) ctx.Fail(path + "/" + k, "unknown object property \"" + k + "\"");
    }
    SceneObject* o;
    if (auto tpl = node.find("template"); tpl != node.end()) {
        if (!tpl->is_string()) ctx.Fail(path + "/template", "expected a template name");
        SceneObject* source = TemplateRoot(tpl->get<std::string>(), ctx, path + "/template");
        std::unordered_map<ObjectId, Object*> map;
        o = &detail::CloneTree(*source, b.scene, parent, map);
        detail::RemapReferences(map);
    } else {
        if (node.contains("overrides")) ctx.Fail(path + "/overrides", "overrides apply to template instances only");
        std::string name = "Object";
        if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
        o = &b.scene.Create(name, parent, true);
    }
    if (!parent) b.roots.push_back(o);
    ApplyObjectProps(*o, node, ctx, path);
    if (auto it = node.find("id"); it != node.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) ctx.Fail(path + "/id", "expected a non-empty text");
        if (!b.ids.emplace(it->get<std::string>(), o).second)
            ctx.Fail(path + "/id", "duplicate id \"" + it->get<std::string>() + "\"");
    }
    if (auto it = node.find("overrides"); it != node.end()) ApplyOverrides(b, *o, *it, path + "/overrides");
    ReadComponents(*o, node, ctx, path);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) ctx.Fail(path + "/children", "expected an array, found " + Content::TypeNameOf(*it));
        for (size_t i = 0; i < it->size(); ++i)
            BuildNode(b, (*it)[i], &o->transform(), path + "/children/" + std::to_string(i), depth + 1);
    }
    return *o;
}

// ---- writing -------------------------------------------------------------------------------

std::string PathFrom(const SceneObject* root, const Object& target) {
    const SceneObject* obj = dynamic_cast<const SceneObject*>(&target);
    const Component* comp = dynamic_cast<const Component*>(&target);
    if (comp) obj = &comp->sceneObject();
    if (!obj || !root || !obj->transform().IsChildOf(root->transform())) return {};
    std::vector<std::string> parts;
    for (const Transform* t = &obj->transform(); t && t != &root->transform(); t = t->parent())
        parts.push_back(t->sceneObject().name());
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    if (path.empty()) path = ".";
    if (comp && !dynamic_cast<const Transform*>(comp)) {
        int index = 0;
        for (auto& c : obj->components()) {
            if (c.get() == comp) break;
            if (&c->Type() == &comp->Type()) ++index;
        }
        path += ":" + comp->Type().fullName() + (index ? "[" + std::to_string(index) + "]" : "");
    }
    return path;
}

Content::RefWriter MakeRefWriter(const SceneObject* root) {
    return [root](ObjectId id) -> Json {
        Object* o = ObjectTable::Resolve(id);
        if (!o) return nullptr;
        if (dynamic_cast<Asset*>(o)) return o->name();
        std::string p = PathFrom(root, *o);
        if (!p.empty()) return p;
        // A template of the store.
        const SceneObject* so = dynamic_cast<const SceneObject*>(o);
        if (auto* c = dynamic_cast<const Component*>(o)) so = &c->sceneObject();
        if (so && &so->scene() == Tpl().scene.get()) {
            const SceneObject* top = &so->transform().root().sceneObject();
            for (auto& [name, ptr] : Tpl().byName)
                if (ptr.Get() == top) {
                    Json ref = {{"template", name}};
                    std::string inner = PathFrom(top, *o);
                    if (inner != ".") ref["path"] = inner;
                    return ref;
                }
        }
        return nullptr;
    };
}

Json TreeToJson(const SceneObject& o, const Content::RefWriter& ref) {
    Json node = Json::object();
    node["name"] = o.name();
    if (o.tag() != "Untagged") node["tag"] = o.tag();
    if (o.layer() != 0) node["layer"] = o.layer();
    if (!o.IsActiveSelf()) node["active"] = false;
    const Transform& t = o.transform();
    Vec3 p = t.localPosition(), e = t.localEulerAngles(), sc = t.localScale();
    node["position"] = Json::array({p.x, p.y, p.z});
    node["rotation"] = Json::array({e.x, e.y, e.z});
    node["scale"] = Json::array({sc.x, sc.y, sc.z});
    Json comps = Json::array();
    for (auto& c : o.components()) {
        if (dynamic_cast<const Transform*>(c.get())) continue;
        Json cj = Content::WriteFields(c->Type().AllFields(), static_cast<const void*>(static_cast<const Object*>(c.get())), ref);
        cj[TypeKey()] = c->Type().fullName();
        if (!c->enabled()) cj["enabled"] = false;
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) node["components"] = std::move(comps);
    Json kids = Json::array();
    for (Transform* c : t.children()) kids.push_back(TreeToJson(c->sceneObject(), ref));
    if (!kids.empty()) node["children"] = std::move(kids);
    return node;
}

}  // namespace

// ---- public API ------------------------------------------------------------------------------

std::unique_ptr<Asset> ContentLoader::ReadAsset(const std::string& text, const std::string& file) {
    Asset* kept = nullptr;
    std::unique_ptr<Asset> result;
    ReadContext ctx(file);
    Json j = Parse(text, file);
    if (!j.is_object()) ctx.Fail("", "expected an object with \"$type\"");
    const TypeInfo& type = FindType(j, ctx, "");
    if (!IsAssetType(type)) ctx.Fail("/$type", "\"" + type.fullName() + "\" is not an asset type");
    std::unique_ptr<Object> made = type.Create();
    if (!made) ctx.Fail("/$type", "\"" + type.fullName() + "\" can't be created");
    result.reset(static_cast<Asset*>(made.release()));
    Content::ReadFields(type.AllFields(), static_cast<Object*>(result.get()), j, ctx, "", {"$type"});
    ResolveRefs(nullptr, ctx);
    (void)kept;
    return result;
}

Asset* ContentLoader::LoadAssetFile(const std::string& name, const TypeInfo* expected,
                                    const std::function<Asset*(std::unique_ptr<Asset>)>& adopt) {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "..")
        return nullptr;  // asset names never leave the Resources folder
    fs::path file = fs::path(Assets::ContentFolder()) / "Resources" / (name + ".json");
    std::error_code ec;
    if (!fs::exists(file, ec)) return nullptr;
    std::string where = file.string();
    ReadContext ctx(where);
    Json j = Parse(ReadText(file), where);
    if (!j.is_object()) ctx.Fail("", "expected an object with \"$type\"");
    const TypeInfo& type = FindType(j, ctx, "");
    if (!IsAssetType(type)) ctx.Fail("/$type", "\"" + type.fullName() + "\" is not an asset type");
    if (expected && !type.IsA(*expected))
        ctx.Fail("/$type", "the asset is a " + type.fullName() + ", not a " + expected->fullName());
    std::unique_ptr<Object> made = type.Create();
    if (!made) ctx.Fail("/$type", "\"" + type.fullName() + "\" can't be created");
    std::unique_ptr<Asset> asset(static_cast<Asset*>(made.release()));
    asset->SetName(name);
    Content::ReadFields(type.AllFields(), static_cast<Object*>(asset.get()), j, ctx, "", {"$type"});
    Asset* adopted = adopt(std::move(asset));
    ResolveRefs(nullptr, ctx);
    return adopted;
}

SceneObject& ContentLoader::ReadTree(const std::string& text, const std::string& file, Scene& scene) {
    ReadContext ctx(file);
    Json j = Parse(text, file);
    TreeBuild b{ctx, scene, true, {}, {}};
    SceneObject& root = BuildNode(b, j, nullptr, "", 0);
    ResolveRefs(&b, ctx);
    return root;
}

SceneObject* ContentLoader::LoadTemplate(const std::string& name) { return Templates::Get(name); }

std::unique_ptr<Scene> ContentLoader::ReadScene(const std::string& text, const std::string& file,
                                                const std::string& sceneName) {
    auto scene = std::make_unique<Scene>(sceneName, false);
    ReadContext ctx(file);
    Json j = Parse(text, file);
    const Json* objects = &j;
    if (j.is_object()) {
        for (auto& [k, v] : j.items())
            if (k != "objects") ctx.Fail("/" + k, "unknown scene property \"" + k + "\"");
        auto it = j.find("objects");
        if (it == j.end()) ctx.Fail("", "a scene needs \"objects\"");
        objects = &*it;
    }
    if (!objects->is_array()) ctx.Fail("/objects", "expected an array of objects");
    TreeBuild b{ctx, *scene, false, {}, {}};
    for (size_t i = 0; i < objects->size(); ++i) BuildNode(b, (*objects)[i], nullptr, "/objects/" + std::to_string(i), 0);
    ResolveRefs(&b, ctx);
    return scene;
}

std::unique_ptr<Scene> ContentLoader::LoadSceneFile(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        throw ContentError("\"" + name + "\" is not a scene name");
    fs::path file = fs::path(Assets::ContentFolder()) / "Scenes" / (name + ".json");
    std::error_code ec;
    if (!fs::exists(file, ec)) throw ContentError(file.string() + ": no such scene file");
    return ReadScene(ReadText(file), file.string(), name);
}

std::string ContentLoader::WriteObject(const Object& object, const SceneObject* root) {
    Json out = Content::WriteFields(object.Type().AllFields(), static_cast<const void*>(&object), MakeRefWriter(root));
    out[TypeKey()] = object.Type().fullName();
    return out.dump(2);
}

std::string ContentLoader::WriteTree(const SceneObject& root) { return TreeToJson(root, MakeRefWriter(&root)).dump(2); }

namespace Templates {

Scene& Store() { return *Tpl().scene; }

SceneObject* Get(const std::string& name) {
    auto& s = Tpl();
    if (auto it = s.byName.find(name); it != s.byName.end()) {
        if (SceneObject* o = it->second.Get()) return o;
        s.byName.erase(it);
    }
    // Names may go into subfolders ("Units/Melee_0") but never out of the template folder.
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos || name.find("//") != std::string::npos || name.find(':') != std::string::npos)
        return nullptr;
    fs::path file = fs::path(Assets::ContentFolder()) / "Templates" / (name + ".json");
    std::error_code ec;
    if (!fs::exists(file, ec)) return nullptr;
    if (std::find(s.loading.begin(), s.loading.end(), name) != s.loading.end()) {
        std::string chain;
        for (auto& n : s.loading) chain += n + " -> ";
        throw ContentError(file.string() + ": cycle of template instances: " + chain + name);
    }
    s.loading.push_back(name);
    struct Pop {
        ~Pop() { Tpl().loading.pop_back(); }
    } pop;
    // Built aside, so a broken file leaves nothing behind in the store.
    Scene staging("Staging", false);
    SceneObject& root = ContentLoader::ReadTree(ReadText(file), file.string(), staging);
    if (root.name() == "Object") root.SetName(name);
    s.scene->AdoptAll(staging);
    s.byName[name] = Ptr<SceneObject>(&root);
    return &root;
}

void UnloadAll() {
    auto& s = Tpl();
    s.byName.clear();
    s.scene = std::make_unique<Scene>("Templates", false);
}

}  // namespace Templates

namespace {

void ValidateValue(const ValueType& type, const void* value, const std::string& where, std::vector<std::string>& out) {
    if (&type == &ValueTypeOf<AuthoredEvent>()) {
        for (auto& p : static_cast<const AuthoredEvent*>(value)->Validate()) out.push_back(where + ": " + p);
        return;
    }
    if (type.kind == ValueKind::List) {
        const ValueType& e = *type.element();
        if (e.kind != ValueKind::Record && e.kind != ValueKind::List) return;
        for (size_t i = 0; i < type.listSize(value); ++i)
            ValidateValue(e, type.listAt(const_cast<void*>(value), i), where + "/" + std::to_string(i), out);
    } else if (type.kind == ValueKind::Record) {
        for (auto& f : *type.recordFields()) ValidateValue(*f.type, f.Address(value), where + "/" + f.name, out);
    }
}

void ValidateObject(const Object& o, const std::string& where, std::vector<std::string>& out) {
    for (const TypeInfo* t = &o.Type(); t; t = t->base())
        for (auto& v : t->validators()) {
            std::vector<std::string> problems;
            v(o, problems);
            for (auto& p : problems) out.push_back(where + ": " + p);
        }
    for (const FieldInfo* f : o.Type().AllFields())
        ValidateValue(*f->type, f->Address(static_cast<const void*>(&o)), where + "/" + f->name, out);
}

void ValidateTree(const SceneObject& root, const std::string& file, std::vector<std::string>& out) {
    struct Walk {
        static void Go(const SceneObject& o, const std::string& path, const std::string& file, std::vector<std::string>& out) {
            for (auto& c : o.components())
                if (!dynamic_cast<const Transform*>(c.get()))
                    ValidateObject(*c, file + ": " + path + ":" + c->Type().fullName(), out);
            for (Transform* t : o.transform().children()) Go(t->sceneObject(), path + "/" + t->sceneObject().name(), file, out);
        }
    };
    Walk::Go(root, root.name(), file, out);
}

// Names of the JSON files of a folder without the extension; with `nested`, files in subfolders
// too, named by their relative path ("Units/Melee_0").
std::vector<std::string> JsonFilesIn(const fs::path& dir, bool nested = false) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    auto take = [&](const fs::directory_entry& e) {
        if (e.is_regular_file(ec) && e.path().extension() == ".json") {
            fs::path relative = fs::relative(e.path(), dir, ec);
            relative.replace_extension();
            names.push_back(relative.generic_string());
        }
    };
    if (nested) {
        for (auto& e : fs::recursive_directory_iterator(dir, ec)) take(e);
    } else {
        for (auto& e : fs::directory_iterator(dir, ec)) take(e);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

namespace {
std::vector<std::pair<std::string, ContentLoader::ContentRule>>& Rules() {
    static std::vector<std::pair<std::string, ContentLoader::ContentRule>> rules;
    return rules;
}
}  // namespace

void ContentLoader::AddRule(std::string name, ContentRule rule) { Rules().emplace_back(std::move(name), std::move(rule)); }

std::vector<std::string> ContentLoader::Check(const std::string& folder) {
    std::vector<std::string> problems;
    std::string previous = Assets::ContentFolder();
    Assets::SetContentFolder(folder);
    Scenes::ReloadBuildList();
    fs::path root(folder);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        problems.push_back(folder + ": no such content folder");
        Assets::SetContentFolder(previous);
        return problems;
    }
    for (auto& name : JsonFilesIn(root / "Resources")) {
        try {
            if (Asset* a = Assets::LoadAny(name, nullptr)) ValidateObject(*a, (root / "Resources" / (name + ".json")).string(), problems);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    for (auto& name : JsonFilesIn(root / "Templates", true)) {
        try {
            if (SceneObject* t = Templates::Get(name)) ValidateTree(*t, (root / "Templates" / (name + ".json")).string(), problems);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    for (auto& name : JsonFilesIn(root / "Scenes")) {
        try {
            auto scene = LoadSceneFile(name);
            for (SceneObject* r : scene->roots()) ValidateTree(*r, (root / "Scenes" / (name + ".json")).string(), problems);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    fs::path build = root / "build.json";
    if (!fs::exists(build, ec)) {
        problems.push_back(build.string() + ": missing (the scene build list)");
    } else {
        try {
            Json j = Parse(ReadText(build), build.string());
            ReadContext ctx(build.string());
            const Json* list = &j;
            if (j.is_object()) {
                if (!j.contains("scenes")) ctx.Fail("", "expected \"scenes\"");
                list = &j["scenes"];
            }
            if (!list->is_array() || list->empty()) ctx.Fail("/scenes", "expected a non-empty list of scene names");
            for (size_t i = 0; i < list->size(); ++i) {
                const Json& s = (*list)[i];
                if (!s.is_string()) ctx.Fail("/scenes/" + std::to_string(i), "expected a scene name");
                if (!fs::exists(root / "Scenes" / (s.get<std::string>() + ".json"), ec))
                    ctx.Fail("/scenes/" + std::to_string(i), "no scene file for \"" + s.get<std::string>() + "\"");
            }
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    for (auto& [name, rule] : Rules()) {
        try {
            rule(problems);
        } catch (const std::exception& e) {
            problems.push_back(name + ": " + e.what());
        }
    }
    Assets::SetContentFolder(previous);
    Scenes::ReloadBuildList();
    return problems;
}

}  // namespace Engine

