/*
 * Converts between JSON and the fields of objects, guided by the ValueType of each field.
 * ReadFields matches JSON keys to fields and calls ReadValue, which picks the reader for the
 * value's kind; lists and records lead back into these two, the JSON path growing at each level.
 * WriteFields and WriteValue go the other way. Problems are thrown through ReadContext::Fail, and
 * Attempt lets the checker gather several of them from one file. References are only queued in
 * ctx.refs while reading.
 */
#include "Engine/Content/detail/FieldIO.h"

#include <string>

#include <cmath>

#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Text.h"

namespace Engine::Content {

// Does not return: the readers use the value right after their check without a branch of their
// own. An empty path is shown as "/", so a problem with the whole file still has a location.
void ReadContext::Fail(const std::string& jsonPath, const std::string& problem) const {
    throw ContentError(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + problem);
}

namespace {
std::vector<std::string>* collected = nullptr;  // the checker's list while it collects
}  // namespace

ReadContext::Collecting::Collecting(std::vector<std::string>& problems) { collected = &problems; }
ReadContext::Collecting::~Collecting() { collected = nullptr; }

// While nothing collects, the first problem leaves by its exception and ends the read. While the
// checker collects, a ContentError is recorded and the caller goes on with its next part. Other
// exception types pass through in both cases.
void ReadContext::Attempt(const std::function<void()>& part) {
    if (!collected) return part();
    try {
        part();
    } catch (const ContentError& e) {
        collected->push_back(e.what());
        if (_firstProblem.empty()) _firstProblem = e.what();
    }
}

// Called after the parts, this makes a file with collected problems fail after all, so that it
// isn't used half read. It throws the first problem's text again, which the checker drops as a
// duplicate.
void ReadContext::Finish() const {
    if (!_firstProblem.empty()) throw ContentError(_firstProblem);
}

std::string TypeNameOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

namespace {

float Number(const Json& j, ReadContext& ctx, const std::string& path) {
    if (!j.is_number()) ctx.Fail(path, "expected a number, found " + TypeNameOf(j));
    double v = j.get<double>();
    if (!std::isfinite(v)) ctx.Fail(path, "the number is not finite");
    return float(v);
}

std::vector<float> Numbers(const Json& j, size_t minCount, size_t maxCount, ReadContext& ctx, const std::string& path,
                           const char* what) {
    // The element count joins the message only for an array: two numbers given for a Vec3 read as
    // "found an array of 2 elements", a text as "found a text".
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        ctx.Fail(path, std::string("expected ") + what + ", found " + TypeNameOf(j) +
                           (j.is_array() ? " of " + std::to_string(j.size()) + " elements" : ""));
    std::vector<float> out;
    if (j.is_array()) out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        // The element's path is only built for a value that fails.
        const Json& e = j[i];
        if (e.is_number()) {
            const double v = e.get<double>();
            if (std::isfinite(v)) {
                out.push_back(float(v));
                continue;
            }
        }
        // Reached only for an element that is no number or not finite, so Number throws here with
        // the right message and nothing is appended.
        out.push_back(Number(e, ctx, path + "/" + std::to_string(i)));
    }
    return out;
}

// One reader per value kind; each fails through ctx with the JSON path of the offending value.

void ReadBool(const ValueType&, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    if (!j.is_boolean()) ctx.Fail(path, "expected true or false, found " + TypeNameOf(j));
    *static_cast<bool*>(dst) = j.get<bool>();
}

// A number written with a fraction part is accepted when it is whole: 3.0 reads as 3, while 3.5 is
// refused. The bound of 0x1p63 is needed because double(INT64_MAX) rounds up to exactly 2^63, so
// the comparison with maxInt alone would let 2^63 through to a conversion that has no defined
// result.
void ReadInt(const ValueType& type, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    if (!j.is_number()) ctx.Fail(path, "expected an integer, found " + TypeNameOf(j));
    double d = j.get<double>();
    if (j.is_number_float() && (!std::isfinite(d) || d != std::floor(d)))
        ctx.Fail(path, "expected an integer, found " + Text::Number(d));
    // Checked before the conversion: a double beyond the 64-bit range has no integer value.
    if (j.is_number_float() && (d < double(type.minInt) || d > double(type.maxInt) || d >= 0x1p63))
        ctx.Fail(path, "the integer " + Text::Number(d) + " is out of range for " + type.name);
    // Unsigned is tested first because is_number_integer is also true for unsigned numbers. The
    // clamp keeps a huge value from wrapping to a negative one: 18446744073709551615 becomes
    // 9223372036854775807, which the range check below refuses for a 32-bit field, whereas a
    // wrapped -1 would have passed.
    int64_t v = j.is_number_unsigned() ? int64_t(std::min<uint64_t>(j.get<uint64_t>(), uint64_t(INT64_MAX)))
                : j.is_number_integer() ? j.get<int64_t>()
                                        : int64_t(d);
    if (v < type.minInt || v > type.maxInt)
        ctx.Fail(path, "the integer " + std::to_string(v) + " is out of range for " + type.name);
    type.setInt(dst, v);
}

void ReadFloat(const ValueType& type, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    double v = Number(j, ctx, path);
    type.setFloat(dst, v);
}

void ReadString(const ValueType&, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    if (!j.is_string()) ctx.Fail(path, "expected a text, found " + TypeNameOf(j));
    *static_cast<std::string*>(dst) = j.get<std::string>();
}

void ReadVec2(const ValueType&, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    auto n = Numbers(j, 2, 2, ctx, path, "[x, y]");
    *static_cast<Vec2*>(dst) = {n[0], n[1]};
}

void ReadVec3(const ValueType&, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    auto n = Numbers(j, 3, 3, ctx, path, "[x, y, z]");
    *static_cast<Vec3*>(dst) = {n[0], n[1], n[2]};
}

// Takes three angles, the same shape WriteValue produces, and not the four components of the
// quaternion.
void ReadQuat(const ValueType&, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    auto n = Numbers(j, 3, 3, ctx, path, "Euler angles [x, y, z] in degrees");
    *static_cast<Quat*>(dst) = Quat::FromEuler(n[0], n[1], n[2]);
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with an opaque default alpha.
void ReadColor(const ValueType&, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    if (j.is_string()) {
        // Parsed into a local, so a text that is no colour leaves the destination as it was.
        Color c;
        if (!Color::FromHex(j.get<std::string>().c_str(), c))
            ctx.Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + j.get<std::string>() + "\"");
        *static_cast<Color*>(dst) = c;
        return;
    }
    auto n = Numbers(j, 3, 4, ctx, path, "a colour [r, g, b] or [r, g, b, a]");
    *static_cast<Color*>(dst) = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

// By name, or by number; a number is checked against the entries when the enum lists any.
void ReadEnum(const ValueType& type, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    const auto& entries = type.EnumEntries();
    if (j.is_string()) {
        std::string name = j.get<std::string>();
        // Names have to match exactly, including case. When none does, the message lists the known
        // names, so an author can correct the file without looking at the code.
        for (auto& e : entries)
            if (e.name == name) {
                type.setInt(dst, e.value);
                return;
            }
        std::string known;
        for (auto& e : entries) known += (known.empty() ? "" : ", ") + e.name;
        ctx.Fail(path, "\"" + name + "\" is not a value of " + type.name + (known.empty() ? "" : " (" + known + ")"));
    }
    if (j.is_number_integer() || j.is_number_unsigned()) {
        int64_t v = j.get<int64_t>();
        // An enum that lists no entries gives nothing to check against, so its numbers are stored
        // as they come.
        if (!entries.empty()) {
            bool found = false;
            for (auto& e : entries) found |= e.value == v;
            if (!found) ctx.Fail(path, std::to_string(v) + " is not a value of " + type.name);
        }
        type.setInt(dst, v);
        return;
    }
    ctx.Fail(path, "expected the name of a value of " + type.name + ", found " + TypeNameOf(j));
}

// The raw bits, "Everything" / "Nothing", or a list of layer names and numbers.
void ReadLayerMask(const ValueType&, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    auto& mask = *static_cast<LayerMask*>(dst);
    if (j.is_number_integer() || j.is_number_unsigned()) {
        int64_t v = j.get<int64_t>();
        // An unsigned number beyond the signed 64-bit range turns negative in the conversion, so
        // the first test refuses it too. 4294967295, with all 32 bits set, is the largest value
        // that passes.
        if (v < 0 || v > int64_t(0xffffffffu)) ctx.Fail(path, "a layer mask must fit in 32 bits");
        mask.bits = uint32_t(v);
        return;
    }
    // These two words count only as the whole value; inside a list they are looked up like any
    // other layer name.
    if (j.is_string() && (j.get<std::string>() == "Everything" || j.get<std::string>() == "Nothing")) {
        mask = j.get<std::string>() == "Everything" ? LayerMask::Everything() : LayerMask::Nothing();
        return;
    }
    if (!j.is_array()) ctx.Fail(path, "expected a list of layer names, found " + TypeNameOf(j));
    // Cleared first because the layers are added one by one: the list replaces the field's earlier
    // mask instead of extending it.
    mask = {};
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        // An element that is neither a text nor an integer, such as true or 1.5, keeps -1 and so
        // fails in the same check as a layer out of range.
        int layer = -1;
        if (e.is_string()) layer = Layers::FromName(e.get<std::string>());
        else if (e.is_number_integer()) layer = e.get<int>();
        if (layer < 0 || layer > 31)
            ctx.Fail(path + "/" + std::to_string(i), "unknown layer " + e.dump());
        mask = mask | LayerMask::Layer(layer);
    }
}

// One curve key: [time, value] or [time, value, in, out], or an object of those names.
Keyframe ReadKey(const Json& k, ReadContext& ctx, const std::string& p) {
    Keyframe key;
    if (k.is_array()) {
        auto n = Numbers(k, 2, 4, ctx, p, "a key [time, value] or [time, value, in, out]");
        // Missing tangents are 0: [0, 1, 2] gives time 0, value 1, in 2 and out 0.
        key = {n[0], n[1], n.size() > 2 ? n[2] : 0, n.size() > 3 ? n[3] : 0};
    } else if (k.is_object()) {
        // Names that are absent keep the defaults of Keyframe. The value is read before its name
        // is checked, so an unknown name holding a text is reported as a wrong number first.
        for (auto& [name, v] : k.items()) {
            float x = Number(v, ctx, p + "/" + name);
            if (name == "time") key.time = x;
            else if (name == "value") key.value = x;
            else if (name == "in") key.inTangent = x;
            else if (name == "out") key.outTangent = x;
            else ctx.Fail(p + "/" + name, "unknown key field (time, value, in, out)");
        }
    } else {
        ctx.Fail(p, "expected a key, found " + TypeNameOf(k));
    }
    return key;
}

void ReadCurve(const ValueType&, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    if (!j.is_array()) ctx.Fail(path, "expected a list of keys, found " + TypeNameOf(j));
    // The keys gather in a local list and are assigned once at the end, so a bad key leaves the
    // old curve in place. They keep the order of the file up to the curve's constructor.
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) keys.push_back(ReadKey(j[i], ctx, path + "/" + std::to_string(i)));
    *static_cast<AnimationCurve*>(dst) = AnimationCurve(std::move(keys));
}

// Only checked for shape here: the target may not exist yet, so it resolves after the whole file.
void ReadRef(const ValueType& type, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    if (j.is_null()) {
        type.setRef(dst, {});
        return;
    }
    if (!j.is_string() && !j.is_object())
        ctx.Fail(path, "expected a reference (a path, an asset name or {\"template\": name}), found " + TypeNameOf(j));
    // The address of the field is kept for later, so the object or list element that holds it must
    // not move until the references are resolved.
    ctx.refs.push_back({&type, dst, j, path});
}

// A list without a resize takes exactly as many elements as it holds.
void ReadList(const ValueType& type, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    if (!j.is_array()) ctx.Fail(path, "expected an array, found " + TypeNameOf(j));
    // Refused before a single element is made: each may be a whole record.
    if (j.size() > kMaxListElements)
        ctx.Fail(path, "a list of " + std::to_string(j.size()) + " elements is longer than the " +
                           std::to_string(kMaxListElements) + " a list field may hold");
    const ValueType& e = *type.element();
    // The resize comes before any element is read. Growing the list step by step could move its
    // elements and leave the addresses queued by ReadRef dangling.
    if (type.listResize) {
        type.listResize(dst, j.size());
    } else if (j.size() != type.listSize(dst)) {
        ctx.Fail(path, "expected exactly " + std::to_string(type.listSize(dst)) + " elements");
    }
    // Each element is its own attempt, so the checker reports the problems of elements 1 and 4 in
    // a single run. When nothing collects, the first bad element ends the read.
    for (size_t i = 0; i < j.size(); ++i)
        ctx.Attempt([&] { ReadValue(e, j[i], type.listAt(dst, i), ctx, path + "/" + std::to_string(i)); });
}

// The pointers lead into the type's own field list, which has to outlive the result. This gives
// records the same form that ReadFields and WriteFields take for objects.
std::vector<const FieldInfo*> RecordFields(const ValueType& type) {
    std::vector<const FieldInfo*> fields;
    for (auto& f : *type.recordFields()) fields.push_back(&f);
    return fields;
}

// Nothing is reserved in a record, so a key that names no field is a problem. Fields the JSON
// leaves out keep the value they already have.
void ReadRecord(const ValueType& type, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    if (!j.is_object()) ctx.Fail(path, "expected an object of " + type.name + ", found " + TypeNameOf(j));
    ReadFields(RecordFields(type), dst, j, ctx, path, {});
}

// A custom reader's own message gets the file and path in front of it.
void ReadCustom(const ValueType& type, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    // Any standard exception is turned into a ContentError here, which matters to Attempt: it
    // collects only that type.
    try {
        type.fromJson(j, dst);
    } catch (const std::exception& e) {
        ctx.Fail(path, e.what());
    }
}

}  // namespace

// A new ValueKind needs a case here and one in WriteValue; without a case here, a value of that
// kind is passed over without an error and the destination stays as it was.
void ReadValue(const ValueType& type, const Json& j, void* dst, ReadContext& ctx, const std::string& path) {
    switch (type.kind) {
        case ValueKind::Bool: return ReadBool(type, j, dst, ctx, path);
        case ValueKind::Int: return ReadInt(type, j, dst, ctx, path);
        case ValueKind::Float: return ReadFloat(type, j, dst, ctx, path);
        case ValueKind::String: return ReadString(type, j, dst, ctx, path);
        case ValueKind::Vec2: return ReadVec2(type, j, dst, ctx, path);
        case ValueKind::Vec3: return ReadVec3(type, j, dst, ctx, path);
        case ValueKind::Quat: return ReadQuat(type, j, dst, ctx, path);
        case ValueKind::Color: return ReadColor(type, j, dst, ctx, path);
        case ValueKind::Enum: return ReadEnum(type, j, dst, ctx, path);
        case ValueKind::LayerMask: return ReadLayerMask(type, j, dst, ctx, path);
        case ValueKind::Curve: return ReadCurve(type, j, dst, ctx, path);
        case ValueKind::ObjectRef: return ReadRef(type, j, dst, ctx, path);
        case ValueKind::List: return ReadList(type, j, dst, ctx, path);
        case ValueKind::Record: return ReadRecord(type, j, dst, ctx, path);
        case ValueKind::Custom: return ReadCustom(type, j, dst, ctx, path);
    }
}

// The loop runs over the keys of the JSON and not over the fields. A field without a key therefore
// keeps its current value, and a key without a field is reported as unknown, which catches
// misspelt names. Keys in `reserved` belong to the caller and are skipped without a check.
void ReadFields(const std::vector<const FieldInfo*>& fields, void* instance, const Json& j, ReadContext& ctx,
                const std::string& path, std::initializer_list<const char*> reserved) {
    for (const auto& item : j.items()) {
        // Named copies: a lambda may not capture structured bindings on every compiler in use.
        const std::string& key = item.key();
        const Json& value = item.value();
        bool skip = false;
        for (const char* r : reserved) skip |= key == r;
        if (skip) continue;
        ctx.Attempt([&] {
            // The search does not stop at the first match, so when two fields share a name, the
            // later one in `fields` is used.
            const FieldInfo* field = nullptr;
            for (const FieldInfo* f : fields)
                if (f->name == key) field = f;
            // Sized once: the path is made for every field read.
            std::string fieldPath;
            fieldPath.reserve(path.size() + 1 + key.size());
            fieldPath.append(path).append(1, '/').append(key);
            if (!field) ctx.Fail(fieldPath, "unknown field \"" + key + "\"");
            ReadValue(*field->type, value, field->Address(instance), ctx, fieldPath);
        });
    }
}

// Produces the forms that the readers above accept, so the two sides have to change together.
// `ref` is used only for object references and is passed down through lists and records to reach
// the nested ones.
Json WriteValue(const ValueType& type, const void* src, const RefWriter& ref) {
    switch (type.kind) {
        case ValueKind::Bool: return *static_cast<const bool*>(src);
        case ValueKind::Int: return type.getInt(src);
        case ValueKind::Float: return type.getFloat(src);
        case ValueKind::String: return *static_cast<const std::string*>(src);
        case ValueKind::Vec2: {
            auto v = *static_cast<const Vec2*>(src);
            return Json::array({v.x, v.y});
        }
        case ValueKind::Vec3: {
            auto v = *static_cast<const Vec3*>(src);
            return Json::array({v.x, v.y, v.z});
        }
        case ValueKind::Quat: {
            auto e = static_cast<const Quat*>(src)->Euler();
            return Json::array({e.x, e.y, e.z});
        }
        case ValueKind::Color: {
            auto c = *static_cast<const Color*>(src);
            // Alpha is written even when it is 1, so a colour comes out as an array of four and
            // never as a hex text.
            return Json::array({c.r, c.g, c.b, c.a});
        }
        case ValueKind::Enum: {
            int64_t v = type.getInt(src);
            // The first entry with the value gives the name, also when several entries share that
            // value. A value without an entry is written as its number.
            for (auto& e : type.EnumEntries())
                if (e.value == v) return e.name;
            return v;
        }
        case ValueKind::LayerMask: {
            auto m = *static_cast<const LayerMask*>(src);
            Json names = Json::array();
            for (int i = 0; i < 32; ++i) {
                if (!m.Contains(i)) continue;
                // One unnamed layer makes the whole mask fall back to its raw bits, dropping the
                // names gathered so far, since a list of names could not express it. With layers 0
                // and 5 set and 5 unnamed, the result is a number; with both named, it is a list
                // of two names.
                if (Layers::Name(i).empty()) return m.bits;
                names.push_back(Layers::Name(i));
            }
            return names;
        }
        case ValueKind::Curve: {
            // Keys are written in the short array form with both tangents, [time, value, in, out],
            // which ReadKey takes back in the same order.
            Json keys = Json::array();
            for (auto& k : static_cast<const AnimationCurve*>(src)->keys)
                keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
            return keys;
        }
        case ValueKind::ObjectRef: {
            ObjectId id = type.getRef(src);
            // An index of 0 stands for no reference. An object that no longer exists is written as
            // null as well, which ReadRef reads as a cleared reference, so `ref` is called only
            // for ids that resolve.
            if (id.index == 0 || !ObjectTable::Resolve(id)) return nullptr;
            return ref(id);
        }
        case ValueKind::List: {
            Json out = Json::array();
            const ValueType& e = *type.element();
            size_t n = type.listSize(src);
            // The const_cast is there because listAt takes a mutable pointer; the element is only
            // read.
            for (size_t i = 0; i < n; ++i) out.push_back(WriteValue(e, type.listAt(const_cast<void*>(src), i), ref));
            return out;
        }
        case ValueKind::Record: return WriteFields(RecordFields(type), src, ref);
        case ValueKind::Custom: {
            Json out;
            type.toJson(src, out);
            return out;
        }
    }
    // Every case above returns, so this line serves only a kind that has no case.
    return nullptr;
}

Json WriteFields(const std::vector<const FieldInfo*>& fields, const void* instance, const RefWriter& ref) {
    // Starts as an object and not as null, so an instance without fields is written as {} and
    // passes ReadRecord's check for an object. Fields that hold their default value are written
    // too.
    Json out = Json::object();
    for (const FieldInfo* f : fields) out[f->name] = WriteValue(*f->type, f->Address(instance), ref);
    return out;
}

}  // namespace Engine::Content
