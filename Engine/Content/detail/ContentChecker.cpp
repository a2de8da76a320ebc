// The content checker: every file of a folder loaded and validated, then the content rules.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "Engine/Content/Assets.h"
#include "Engine/Content/AuthoredEvent.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Content/detail/BuildList.h"
#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Content/detail/ContentWorld.h"
#include "Engine/Core/Scene.h"

namespace Engine {

namespace fs = std::filesystem;
using Content::ContentWorld;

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


// The build list names at least one scene, each with its file.
void CheckBuildList(const fs::path& root, std::vector<std::string>& problems) {
    fs::path build = root / "build.json";
    std::error_code ec;
    if (!fs::exists(build, ec)) {
        problems.push_back(build.string() + ": missing (the scene build list)");
        return;
    }
    try {
        std::vector<std::string> scenes = Content::ReadBuildList(build);
        Content::ReadContext ctx(build.string());
        if (scenes.empty()) ctx.Fail("/scenes", "expected a non-empty list of scene names");
        for (size_t i = 0; i < scenes.size(); ++i)
            if (!fs::exists(root / "Scenes" / (scenes[i] + ".json"), ec))
                ctx.Fail("/scenes/" + std::to_string(i), "no scene file for \"" + scenes[i] + "\"");
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
}

// Each problem once, in the order first met.
void AppendDistinct(std::vector<std::string>& out, std::set<std::string>& seen, std::vector<std::string> problems) {
    for (auto& p : problems)
        if (seen.insert(p).second) out.push_back(std::move(p));
}

// The file a problem names: the text before its first ": ".
std::string_view FileOf(const std::string& problem) {
    return std::string_view(problem).substr(0, problem.find(": "));
}

}  // namespace

std::vector<std::string> ContentLoader::Check(const std::string& folder) {
    // The folder loads into a world of its own, dropped at the end: a running application keeps
    // its stores and its folder as they were, and the command-line checker, which runs before
    // any application exists, needs nothing more. The rules are those of the running
    // application (the registered ones and any it added), else the registered ones.
    const ContentWorld* live = ContentWorld::Find();
    ContentWorld world({folder, {}, {}, {}, live ? live->rules : Content::RegisteredRules(), {}});
    ContentWorld::Use checking(world);

    std::vector<std::string> problems;
    fs::path root(folder);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        problems.push_back(folder + ": no such content folder");
        return problems;
    }
    // Files are read in collecting mode, so one pass finds every problem of a file. A problem
    // met again (a broken template that several files use, the failure of a file after its
    // parts' problems) is reported once.
    std::optional<Content::ReadContext::Collecting> collecting(std::in_place, problems);
    for (auto& name : Content::JsonFilesIn(root / "Resources")) {
        try {
            if (Asset* a = Assets::LoadAny(name, nullptr)) ValidateObject(*a, (root / "Resources" / (name + ".json")).string(), problems);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    for (auto& name : Content::JsonFilesIn(root / "Templates", true)) {
        try {
            if (SceneObject* t = Templates::Get(name)) ValidateTree(*t, (root / "Templates" / (name + ".json")).string(), problems);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    for (auto& name : Content::JsonFilesIn(root / "Scenes")) {
        try {
            auto scene = LoadSceneFile(name);
            for (SceneObject* r : scene->roots()) ValidateTree(*r, (root / "Scenes" / (name + ".json")).string(), problems);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    CheckBuildList(root, problems);
    collecting.reset();
    std::vector<std::string> distinct;
    std::set<std::string> seen;
    AppendDistinct(distinct, seen, std::move(problems));
    std::stable_sort(distinct.begin(), distinct.end(),
                     [](const std::string& a, const std::string& b) { return FileOf(a) < FileOf(b); });
    problems.clear();
    // A rule reports what it throws as one problem under its name: the checker's output is the
    // list, so nothing goes to the log.
    for (auto& [name, rule] : world.rules) {
        try {
            rule(problems);
        } catch (const std::exception& e) {
            problems.push_back(name + ": " + e.what());
        }
    }
    AppendDistinct(distinct, seen, std::move(problems));
    return distinct;
}

}  // namespace Engine
