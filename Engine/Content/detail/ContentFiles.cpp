/*
 * Turns paths and text on disk into checked input for the loaders: it reads and parses JSON, finds
 * the type an object names, lists a folder's files and vets the paths that content names.
 * ParsedFile reads the text on each call and keeps the parsed document in the active ContentWorld,
 * so the cache belongs to that world. ContentRelativeFile decodes first, then checks the text, and
 * last asks IsInsideFolder about the real location.
 */
#include "Engine/Content/detail/ContentFiles.h"

#include <algorithm>

#include "Engine/Content/ContentFile.h"
#include "Engine/Content/detail/ContentWorld.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/Error.h"

namespace Engine::Content {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) { return ContentFile::Read(file, kMaxFileBytes); }

namespace {
// One pass, so an escape that decodes to a percent sign is not decoded again: "%252e" gives "%2e".
// A "%" without two hex digits after it is kept as it stands.
std::string PercentDecoded(const std::string& uri) {
    std::string out;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] == '%' && i + 2 < uri.size() && hex(uri[i + 1]) >= 0 && hex(uri[i + 2]) >= 0) {
            out += char(hex(uri[i + 1]) * 16 + hex(uri[i + 2]));
            i += 2;
        } else {
            out += uri[i];
        }
    }
    return out;
}
}  // namespace

bool IsInsideFolder(const fs::path& path, const fs::path& root) {
    // Through symbolic links: a link inside the folder may point anywhere, and what it leads to
    // has to stay inside. Parts that do not exist yet are taken as written.
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) p = fs::absolute(path, ec).lexically_normal();
    fs::path r = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) r = fs::absolute(root, ec).lexically_normal();
    // Compared element by element rather than as text, so "/a/contents" is not inside
    // "/a/content". The path is inside when the root runs out first; the root itself counts as
    // inside.
    auto [rootEnd, pathAt] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
    // A trailing separator leaves an empty last element in the root.
    return rootEnd == r.end() || (std::next(rootEnd) == r.end() && rootEnd->empty());
}

fs::path ContentRelativeFile(const std::string& uri, const fs::path& folder, const fs::path& root, const std::string& file) {
    auto refuse = [&](const std::string& why) -> fs::path {
        throw ContentError(file + ": the URI \"" + uri.substr(0, 200) + "\" " + why);
    };
    std::string decoded = PercentDecoded(uri);
    if (decoded.empty()) refuse("is empty");
    if (decoded.find('\\') != std::string::npos) refuse("has a backslash");
    if (decoded.find('\0') != std::string::npos) refuse("has a zero byte");
    if (decoded.front() == '/' || fs::path(decoded).is_absolute()) refuse("is absolute; only relative paths are read");
    // "scheme:" before the first slash: another protocol (http:, file:, ...), never read.
    size_t colon = decoded.find(':');
    // Without a slash, find gives npos, which is larger than the colon's position, so "data:x" is
    // refused. "a/b:c" passes, as its slash at 1 comes before the colon at 3.
    if (colon != std::string::npos && decoded.find('/') > colon) refuse("names a protocol; only relative files and embedded data are read");
    size_t start = 0;
    // The bound is inclusive so that a trailing slash still yields a last, empty segment: for "a/"
    // the second round starts at 2, equal to the size, and is refused.
    while (start <= decoded.size()) {
        size_t end = decoded.find('/', start);
        if (end == std::string::npos) end = decoded.size();
        std::string segment = decoded.substr(start, end - start);
        if (segment.empty()) refuse("has an empty path segment");
        if (segment == "..") refuse("leaves its folder (\"..\")");
        start = end + 1;
    }
    fs::path out = (folder / decoded).lexically_normal();
    if (!IsInsideFolder(out, root)) refuse("leaves the content folder");
    return out;
}

Json Parse(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw ContentError(file + ": invalid JSON: " + e.what());
    }
}

std::shared_ptr<const Json> ParsedFile(const fs::path& file) {
    std::string text = ReadText(file);
    auto& files = ContentWorld::Active().parsed.byPath;
    const std::string key = file.string();
    auto it = files.find(key);
    if (it != files.end() && it->second.text == text) return it->second.json;
    // Parse runs before the store is touched, so text that fails to parse leaves the earlier entry
    // in place. A caller still holding the old document keeps it alive when the entry is replaced.
    auto json = std::make_shared<const Json>(Parse(text, key));
    files[key] = {std::move(text), json};
    return json;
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

std::vector<std::string> JsonFilesIn(const fs::path& dir, bool nested) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    auto take = [&](const fs::directory_entry& e) {
        if (e.is_regular_file(ec) && e.path().extension() == ".json") {
            fs::path relative = fs::relative(e.path(), dir, ec);
            // Only the last extension goes: "a.b.json" gives "a.b".
            relative.replace_extension();
            names.push_back(relative.generic_string());
        }
    };
    if (nested) {
        for (auto& e : fs::recursive_directory_iterator(dir, ec)) take(e);
    } else {
        for (auto& e : fs::directory_iterator(dir, ec)) take(e);
    }
    // Directory iteration has no specified order; sorting makes the order of loading, and so of
    // the checker's work, repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine::Content
