#include "App/Tools/TypeCatalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/TypeInfo.h"

namespace TypeCatalogue {
namespace {

using nlohmann::json;

// "choice of Off, Human, ..." for an enum, the plain kind otherwise.
std::string KindText(const Engine::ValueType& type) {
    std::string text = Engine::KindName(type.kind);
    if (type.kind == Engine::ValueKind::Enum) {
        const auto& entries = type.EnumEntries();
        for (size_t i = 0; i < entries.size(); ++i) text += (i == 0 ? " of " : ", ") + entries[i].name;
    }
    return text;
}

// The record whose fields a field of this type holds: itself, or a list's element.
const std::vector<Engine::FieldInfo>* RecordFields(const Engine::ValueType& type) {
    if (type.kind == Engine::ValueKind::Record) return type.recordFields();
    if (type.kind == Engine::ValueKind::List && type.element) return RecordFields(*type.element());
    return nullptr;
}

// The argument of a method that content calls by name, as authors write it.
const char* ArgText(Engine::ArgKind kind) {
    switch (kind) {
        case Engine::ArgKind::None: return "";
        case Engine::ArgKind::Int: return "whole number";
        case Engine::ArgKind::Float: return "number";
        case Engine::ArgKind::Bool: return "switch";
        case Engine::ArgKind::String: return "text";
        case Engine::ArgKind::Object: return "object";
    }
    return "";
}

// A default as JSON, with numbers that came from a float written in the fewest digits that read
// back as the same float ("0.3", not "0.30000001192092896"); a whole number keeps its ".0".
std::string ValueText(const json& value, bool floats) {
    if (value.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i) out += (i ? "," : "") + ValueText(value[i], floats);
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const auto& item : value.items()) {
            out += (first ? "" : ",") + json(item.key()).dump() + ":" + ValueText(item.value(), floats);
            first = false;
        }
        return out + "}";
    }
    if (!floats || !value.is_number_float()) return value.dump();
    const double d = value.get<double>();
    const float f = float(d);
    if (double(f) != d || f != f || f - f != 0) return value.dump();  // not a float, or not finite
    // At least the digits before the point, so that 20 does not read "2e+01".
    const double magnitude = std::fabs(d);
    int digits = magnitude >= 1 && magnitude < 1e9 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
    char text[32];
    for (; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, d);
        if (std::strtof(text, nullptr) == f) break;
    }
    std::string out = text;
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

void WriteField(std::string& out, const Engine::FieldInfo& field, const json* defaults, int depth) {
    out.append(size_t(depth) * 2, ' ');
    out += field.name + ": " + field.type->name + " (" + KindText(*field.type) + ")";
    const json* value = nullptr;
    if (defaults && defaults->is_object()) {
        auto it = defaults->find(field.name);
        if (it != defaults->end()) value = &*it;
    }
    // A record's default shows field by field below it.
    if (value && field.type->kind != Engine::ValueKind::Record)
        out += " = " + ValueText(*value, field.type->name.find("double") == std::string::npos);
    if (!field.description.empty()) out += "  -- " + field.description;
    out += "\n";
    if (const auto* inner = RecordFields(*field.type)) {
        const json* innerDefaults = field.type->kind == Engine::ValueKind::Record ? value : nullptr;
        for (const auto& f : *inner) WriteField(out, f, innerDefaults, depth + 1);
    }
}

}  // namespace

std::string List(const std::string& filter) {
    auto types = Engine::TypeInfo::AllRegistered();
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->fullName() < b->fullName(); });
    std::string out;
    for (const Engine::TypeInfo* t : types) {
        if (t->fullName().find(filter) == std::string::npos) continue;
        out += t->fullName();
        if (t->base()) out += " : " + t->base()->fullName();
        out += "\n";
        json defaults;
        if (t->CanCreate()) {
            auto instance = t->Create();
            defaults = json::parse(Engine::ContentLoader::WriteObject(*instance, nullptr));
        }
        for (const Engine::FieldInfo* f : t->AllFields()) WriteField(out, *f, defaults.is_null() ? nullptr : &defaults, 1);
        for (const auto& m : t->methods()) out += "  " + std::string(m.isStatic ? "static " : "") + m.name + "(" + ArgText(m.arg) + ")\n";
    }
    return out;
}

}  // namespace TypeCatalogue
