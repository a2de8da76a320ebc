#pragma once
// Internal to the content loader: JSON <-> reflected values. Includes the full JSON header, so
// only .cpp files of Engine/Content (and tools) include it.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Core/Reflection.h"

namespace Engine::Content {

using Json = nlohmann::json;

// A reference met while reading, resolved once every object of the file exists.
struct PendingRef {
    const ValueType* type;
    void* address;
    Json value;
    std::string jsonPath;
};

class ReadContext {
public:
    explicit ReadContext(std::string file) : file(std::move(file)) {}
    [[noreturn]] void Fail(const std::string& jsonPath, const std::string& problem) const;

    // Runs one independent part of the file (a field, a component, a child, a reference). Reading
    // stops at the first problem, except while a Collecting lives: then the problem goes to its
    // list and reading goes on with the next part, so one pass finds every problem of the file.
    void Attempt(const std::function<void()>& part);
    // The end of a file: in collecting mode, a file with a problem still fails as a whole (with
    // its first problem), so nothing half-read is kept.
    void Finish() const;

    // The checker's collecting mode while it lives (not nested); normal loading never uses it.
    class Collecting {
    public:
        explicit Collecting(std::vector<std::string>& problems);
        ~Collecting();
        Collecting(const Collecting&) = delete;
        Collecting& operator=(const Collecting&) = delete;
    };

    std::string file;
    std::vector<PendingRef> refs;

private:
    std::string _firstProblem;
};

// Reads one value; references are queued in ctx.refs.
void ReadValue(const ValueType& type, const Json& j, void* dst, ReadContext& ctx, const std::string& path);
// Reads the members of `j` into the fields of `fields` (keys in `reserved` are skipped).
void ReadFields(const std::vector<const FieldInfo*>& fields, void* instance, const Json& j, ReadContext& ctx,
                const std::string& path, std::initializer_list<const char*> reserved);

// Writes a value; references go through `ref` (object id -> JSON).
using RefWriter = std::function<Json(ObjectId)>;
Json WriteValue(const ValueType& type, const void* src, const RefWriter& ref);
Json WriteFields(const std::vector<const FieldInfo*>& fields, const void* instance, const RefWriter& ref);

std::string TypeNameOf(const Json& j);

}  // namespace Engine::Content
