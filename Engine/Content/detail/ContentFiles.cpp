#include "Engine/Content/detail/ContentFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Error.h"

namespace Engine::Content {

namespace fs = std::filesystem;

namespace {
constexpr size_t kMaxFileBytes = 64u << 20;  // content files are small; refuse anything absurd
}  // namespace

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

std::vector<std::string> JsonFilesIn(const fs::path& dir, bool nested) {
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

}  // namespace Engine::Content
