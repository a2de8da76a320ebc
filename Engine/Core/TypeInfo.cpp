/*
 * Holds the process-wide registry of types and enum entries and answers lookups in it. ForTypeid
 * creates a TypeInfo on first request; MarkRegistered then makes it reachable by name through
 * Find. Member lookups and IsA follow the _base links, comparing TypeInfo addresses, which works
 * because the registry keeps one object per type.
 */
#include "Engine/Core/TypeInfo.h"

#include <map>
#include <unordered_map>

#include "Engine/Core/Object.h"
#include "Engine/Core/Reflection.h"

namespace Engine {
namespace {

struct Registry {
    // Held by unique_ptr so that a TypeInfo keeps its address when the map grows; byName, _base
    // links and the references cached by Of() depend on that.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    // A multimap because types in different namespaces may share a simple name; std::less<> lets
    // Find search with a string_view directly.
    std::multimap<std::string, TypeInfo*, std::less<>> byName;  // simple and full names
    std::unordered_map<std::type_index, std::vector<EnumEntry>> enums;
};

Registry& Reg() {
    // Built on first use, so code that registers types during static initialisation can't reach it
    // too early.
    static Registry r;
    return r;
}

// Cuts after the last dot outside angle brackets: "A.List<B.C>" becomes "List<B.C>", not "C>".
std::string SimpleName(const std::string& full) {
    size_t depth = 0, cut = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full[i] == '.') cut = i + 1;
    }
    return full.substr(cut);
}

}  // namespace

TypeInfo::TypeInfo(const std::type_info& type) : _index(type) {
    _fullName = DottedName(type);
    _name = SimpleName(_fullName);
}

TypeInfo& TypeInfo::ForTypeid(const std::type_info& type) {
    auto& r = Reg();
    auto it = r.byType.find(type);
    if (it != r.byType.end()) return *it->second;
    auto info = std::unique_ptr<TypeInfo>(new TypeInfo(type));
    TypeInfo& ref = *info;
    r.byType.emplace(type, std::move(info));
    return ref;
}

void TypeInfo::MarkRegistered() {
    if (_registered) return;
    _registered = true;
    // Chains cached as unknown may be complete now.
    for (auto& [t, info] : Reg().byType) info->_chainKnown = -1;
    auto& r = Reg();
    r.byName.emplace(_fullName, this);
    if (_name != _fullName) r.byName.emplace(_name, this);
}

void TypeInfo::SetFullName(std::string fullName) {
    auto& r = Reg();
    if (_registered) {
        // Entries are matched by pointer, which removes both the full and the simple name. An
        // unregistered type has none yet; MarkRegistered adds them under the new name later.
        for (auto it = r.byName.begin(); it != r.byName.end();)
            it = it->second == this ? r.byName.erase(it) : std::next(it);
    }
    _fullName = std::move(fullName);
    _name = SimpleName(_fullName);
    if (_registered) {
        r.byName.emplace(_fullName, this);
        if (_name != _fullName) r.byName.emplace(_name, this);
    }
}

// With "A.Door" and "B.Door" registered, "Door" matches two types and gives null, while "A.Door"
// finds its type. A type whose full name is just "Door" would win over both.
TypeInfo* TypeInfo::Find(std::string_view name) {
    auto& r = Reg();
    auto [lo, hi] = r.byName.equal_range(name);
    if (lo == hi) return nullptr;
    // Prefer an exact full-name match; a simple name must be unambiguous.
    TypeInfo* found = nullptr;
    int count = 0;
    for (auto it = lo; it != hi; ++it) {
        if (it->second->_fullName == name) return it->second;
        if (found != it->second) {
            found = it->second;
            ++count;
        }
    }
    return count == 1 ? found : nullptr;
}

std::vector<TypeInfo*> TypeInfo::AllRegistered() {
    std::vector<TypeInfo*> out;
    for (auto& [t, info] : Reg().byType)
        if (info->_registered) out.push_back(info.get());
    // The map's order is unspecified, so sorting by full name makes the result repeatable.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->_fullName < b->_fullName; });
    return out;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->_base)
        if (t == &other) return true;
    return false;
}

// The search starts at the most derived type, so a method there hides a base method of the same
// name.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->_base)
        for (auto& m : t->_methods)
            if (m.name == name) return &m;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->_base)
        for (auto& f : t->_fields)
            if (f.name == name) return &f;
    return nullptr;
}

// The cached pointers aim into the _fields vectors of the whole chain, so no field may be added to
// any of those types after the first call.
const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
    if (!_allFieldsKnown) {
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* t = this; t; t = t->_base) chain.push_back(t);
        _allFields.clear();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (auto& f : (*it)->_fields) _allFields.push_back(&f);
        _allFieldsKnown = true;
    }
    return _allFields;
}

const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool: return "switch";
        case ValueKind::Int: return "whole number";
        case ValueKind::Float: return "number";
        case ValueKind::String: return "text";
        case ValueKind::Vec2: return "2D vector";
        case ValueKind::Vec3: return "3D vector";
        case ValueKind::Quat: return "rotation";
        case ValueKind::Color: return "colour";
        case ValueKind::Enum: return "choice";
        case ValueKind::ObjectRef: return "object reference";
        case ValueKind::List: return "list";
        case ValueKind::Record: return "record";
        case ValueKind::LayerMask: return "layer mask";
        case ValueKind::Curve: return "curve";
        case ValueKind::Custom: return "custom";
    }
    // Reached only by a value outside the enumerators above.
    return "unknown";
}

// Registering the same enum again replaces its earlier entries.
void RegisterEnum(std::type_index type, std::vector<EnumEntry> entries) {
    Reg().enums[type] = std::move(entries);
}

const std::vector<EnumEntry>& ValueType::EnumEntries() const {
    // Gives unregistered enums a lasting empty list, since the function returns a reference.
    static const std::vector<EnumEntry> none;
    auto& e = Reg().enums;
    auto it = e.find(enumType);
    return it == e.end() ? none : it->second;
}

}  // namespace Engine
