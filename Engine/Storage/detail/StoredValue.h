/*
 * Converts game values to and from the type and value columns of the storage file. StoredValue<T>
 * pairs a type name with Bind, which writes the value as a statement parameter, and Read, which
 * checks the column and returns false when its content does not fit. WriteStoredValue sends name
 * and value through an upsert; ReadStoredValue selects the row, compares the name and then calls
 * Read. A false from Read becomes a StorageError, another known type name a StorageTypeError, and
 * a missing row gives the fallback. Names and byte layouts are the file format, so changing one
 * breaks reading of values saved earlier.
 */
#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Vec3.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageDatabase.h"
#include "Engine/Storage/StorageError.h"

// How each value type of the stores is written to and read from the storage file. Every row
// carries its type's name, so a load of another type is refused instead of reinterpreted. Vectors
// and lists are little-endian blobs of 32-bit floats and integers, one byte per boolean.
namespace Engine::StoredValueDetail {

// Shifting instead of copying memory fixes the byte order on every machine: 0x01020304 is appended
// as 04 03 02 01.
inline void PutU32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((v >> shift) & 0xff));
}
// Needs four readable bytes at p; the callers check the blob's size first.
inline uint32_t GetU32(const char* p) {
    uint32_t v = 0;
    // The cast through unsigned char matters where char is signed: a byte of 0x80 or more would
    // otherwise widen to a negative number and set all the higher bits of v.
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}
inline void PutVec3(std::string& out, Vec3 v) {
    // The float's bits are stored unchanged, so -0, infinities and NaN survive, with no rounding
    // through text or double.
    PutU32(out, std::bit_cast<uint32_t>(v.x));
    PutU32(out, std::bit_cast<uint32_t>(v.y));
    PutU32(out, std::bit_cast<uint32_t>(v.z));
}
inline Vec3 GetVec3(const char* p) {
    return {std::bit_cast<float>(GetU32(p)), std::bit_cast<float>(GetU32(p + 4)), std::bit_cast<float>(GetU32(p + 8))};
}

}  // namespace Engine::StoredValueDetail

namespace Engine {

// Left undefined on purpose of the specialisations below: storing a type that has none fails to
// compile.
template <class T>
struct StoredValue;

template <>
struct StoredValue<int32_t> {
    static constexpr std::string_view Name = "int";
    static void Bind(StorageStatement& s, int i, int32_t v) { s.BindInt(i, v); }
    static bool Read(const StorageStatement& s, int c, int32_t& out) {
        if (s.TypeOf(c) != StorageStatement::Column::Integer) return false;
        int64_t v = s.Int(c);
        // Rows named "int" may hold a 64-bit number. One such as 3000000000 is refused here, with
        // out untouched, rather than cut down to 32 bits.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        out = int32_t(v);
        return true;
    }
};

// A whole number of the full 64-bit range, stored under the same type name as a 32-bit one (SQLite
// integers are 64-bit), so values written as either read back as either while they fit. A value
// saved as a float (older saves) reads as its nearest whole number (halves to the even neighbour)
// when it is finite and in range.
template <>
struct StoredValue<int64_t> {
    static constexpr std::string_view Name = "int";
    static constexpr std::string_view FloatName = "float";
    static void Bind(StorageStatement& s, int i, int64_t v) { s.BindInt(i, v); }
    static bool Read(const StorageStatement& s, int c, int64_t& out) {
        if (s.TypeOf(c) != StorageStatement::Column::Integer) return false;
        out = s.Int(c);
        return true;
    }
    // Used for rows whose type name is "float". A real of 2.5 gives 2 and 3.5 gives 4 in the
    // default rounding mode; NaN, infinities and numbers outside the 64-bit range return false.
    static bool ReadFloat(const StorageStatement& s, int c, int64_t& out) {
        double v = 0;
        switch (s.TypeOf(c)) {
            case StorageStatement::Column::Real: v = s.Real(c); break;
            case StorageStatement::Column::Integer: out = s.Int(c); return true;
            default: return false;
        }
        // 2^63 is exactly representable; everything below it converts without overflow.
        if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0) return false;
        // Rounding comes before the cast, which by itself would drop the fraction and turn 2.9
        // into 2.
        out = int64_t(std::nearbyint(v));
        return true;
    }
};

template <>
struct StoredValue<float> {
    static constexpr std::string_view Name = "float";
    // SQLite turns a NaN into NULL, so NULL is how a stored NaN reads back.
    static void Bind(StorageStatement& s, int i, float v) {
        if (std::isnan(v))
            s.BindNull(i);
        else
            s.BindReal(i, v);
    }
    static bool Read(const StorageStatement& s, int c, float& out) {
        switch (s.TypeOf(c)) {
            case StorageStatement::Column::Real: out = float(s.Real(c)); return true;
            // A whole number found in the column is accepted too; above 2^24 a float cannot hold
            // each integer, so the result may be rounded.
            case StorageStatement::Column::Integer: out = float(s.Int(c)); return true;
            case StorageStatement::Column::Null: out = std::numeric_limits<float>::quiet_NaN(); return true;
            default: return false;
        }
    }
};

template <>
struct StoredValue<bool> {
    static constexpr std::string_view Name = "bool";
    static void Bind(StorageStatement& s, int i, bool v) { s.BindInt(i, v ? 1 : 0); }
    static bool Read(const StorageStatement& s, int c, bool& out) {
        if (s.TypeOf(c) != StorageStatement::Column::Integer) return false;
        int64_t v = s.Int(c);
        // Bind writes just 0 or 1, so another number means the row was not written by it and is
        // refused instead of counting as true.
        if (v != 0 && v != 1) return false;
        out = v == 1;
        return true;
    }
};

template <>
struct StoredValue<std::string> {
    static constexpr std::string_view Name = "text";
    static void Bind(StorageStatement& s, int i, std::string_view v) { s.BindBytes(i, v); }
    static bool Read(const StorageStatement& s, int c, std::string& out) {
        auto type = s.TypeOf(c);
        if (type != StorageStatement::Column::Blob && type != StorageStatement::Column::Text) return false;
        // Makes a copy, because the bytes of a column belong to the statement and are gone once it
        // is stepped again or reset.
        out = std::string(s.Bytes(c));
        return true;
    }
};

template <>
struct StoredValue<Vec3> {
    static constexpr std::string_view Name = "Vec3";
    static void Bind(StorageStatement& s, int i, Vec3 v) {
        std::string bytes;
        StoredValueDetail::PutVec3(bytes, v);
        s.BindBytes(i, bytes);
    }
    static bool Read(const StorageStatement& s, int c, Vec3& out) {
        if (s.TypeOf(c) != StorageStatement::Column::Blob) return false;
        std::string_view bytes = s.Bytes(c);
        // Three 32-bit floats take exactly 12 bytes; checking this first keeps GetVec3 from
        // reading past the end of a short blob.
        if (bytes.size() != 12) return false;
        out = StoredValueDetail::GetVec3(bytes.data());
        return true;
    }
};

// Lists of fixed-size elements, packed one after the other.
template <class Element, size_t Size, const std::string_view& ListName>
struct StoredList {
    static constexpr std::string_view Name = ListName;
    // The element count is not stored, since Read derives it from the blob's length: three int32_t
    // values make 12 bytes, and 12 / 4 gives three back.
    static void Bind(StorageStatement& s, int i, const std::vector<Element>& list) {
        std::string bytes;
        bytes.reserve(list.size() * Size);
        for (const Element& e : list) Put(bytes, e);
        s.BindBytes(i, bytes);
    }
    static bool Read(const StorageStatement& s, int c, std::vector<Element>& out) {
        if (s.TypeOf(c) != StorageStatement::Column::Blob) return false;
        std::string_view bytes = s.Bytes(c);
        // A partial element at the end means damage: 10 bytes of 4-byte elements leave 2 over and
        // are refused. A blob of length 0 passes and gives an empty list.
        if (bytes.size() % Size != 0) return false;
        out.clear();
        out.reserve(bytes.size() / Size);
        for (size_t at = 0; at < bytes.size(); at += Size) {
            Element e{};
            // A bad element stops the read with out partly filled, so a caller must not use out
            // after false. ReadStoredValue throws in that case.
            if (!Get(bytes.data() + at, e)) return false;
            out.push_back(e);
        }
        return true;
    }

private:
    // Put and Get are overloaded on the element type, so a new kind of list needs one of each, and
    // the bytes Put appends must equal the Size argument. Negative numbers pass through uint32_t
    // and back unchanged: -1 is stored as ff ff ff ff.
    static void Put(std::string& out, int32_t v) { StoredValueDetail::PutU32(out, uint32_t(v)); }
    static void Put(std::string& out, float v) { StoredValueDetail::PutU32(out, std::bit_cast<uint32_t>(v)); }
    static void Put(std::string& out, bool v) { out.push_back(v ? 1 : 0); }
    static void Put(std::string& out, Vec3 v) { StoredValueDetail::PutVec3(out, v); }
    static bool Get(const char* p, int32_t& v) {
        v = int32_t(StoredValueDetail::GetU32(p));
        return true;
    }
    static bool Get(const char* p, float& v) {
        v = std::bit_cast<float>(StoredValueDetail::GetU32(p));
        return true;
    }
    static bool Get(const char* p, bool& v) {
        // The only element check that can fail, as each 32-bit pattern is a valid integer or float
        // but a boolean byte must be 0 or 1.
        if (*p != 0 && *p != 1) return false;
        v = *p == 1;
        return true;
    }
    static bool Get(const char* p, Vec3& v) {
        v = StoredValueDetail::GetVec3(p);
        return true;
    }
};

// StoredList takes its name by reference, which needs an object with static storage. As inline
// variables these are the same objects in each source file, so the list types agree everywhere.
inline constexpr std::string_view IntListName = "int list";
inline constexpr std::string_view FloatListName = "float list";
inline constexpr std::string_view BoolListName = "bool list";
inline constexpr std::string_view Vec3ListName = "Vec3 list";

template <>
struct StoredValue<std::vector<int32_t>> : StoredList<int32_t, 4, IntListName> {};
template <>
struct StoredValue<std::vector<float>> : StoredList<float, 4, FloatListName> {};
template <>
struct StoredValue<std::vector<bool>> : StoredList<bool, 1, BoolListName> {};
template <>
struct StoredValue<std::vector<Vec3>> : StoredList<Vec3, 12, Vec3ListName> {};

namespace StoredValueDetail {

// Tells a wrong type from a damaged name. The 64-bit integer needs no entry because it shares
// "int"; a new type name has to be added here, or loading such a row as another type is reported
// as damage.
inline bool IsKnownTypeName(std::string_view name) {
    for (std::string_view known : {StoredValue<int32_t>::Name, StoredValue<float>::Name, StoredValue<bool>::Name,
                                   StoredValue<std::string>::Name, StoredValue<Vec3>::Name, IntListName, FloatListName,
                                   BoolListName, Vec3ListName})
        if (name == known) return true;
    return false;
}

[[noreturn]] inline void ThrowDamaged(const StorageStatement& s, std::string_view storedType) {
    throw StorageError("The " + std::string(StorageDatabase::StoreName(s.Store())) + " key \"" + std::string(s.Key()) +
                       "\" in \"" + s.Database().File().string() + "\" holds a damaged value (stored type \"" +
                       std::string(storedType) + "\")");
}

[[noreturn]] inline void ThrowMismatch(const StorageStatement& s, std::string_view storedType, std::string_view wanted) {
    // A name that no type here uses cannot come from a plain mix-up of types, so it is raised as
    // StorageError instead of StorageTypeError.
    if (!IsKnownTypeName(storedType)) ThrowDamaged(s, storedType);
    throw StorageTypeError("The " + std::string(StorageDatabase::StoreName(s.Store())) + " key \"" +
                           std::string(s.Key()) + "\" in \"" + s.Database().File().string() +
                           "\" holds a value of type " + std::string(storedType) + ", not " +
                           std::string(wanted));
}

}  // namespace StoredValueDetail

// Writes `value` under `key`; one statement, so one transaction, synced before it returns.
template <class T, class V>
void WriteStoredValue(StoreKind store, std::string_view key, const V& value) {
    StorageStatement s = Storage::Database().Upsert(store, key);
    // T is named by the caller and picks the type name and format, while V is deduced from the
    // argument, so a string_view can be saved as std::string without building one.
    s.BindText(2, StoredValue<T>::Name);
    StoredValue<T>::Bind(s, 3, value);
    // The upsert runs here; until this call the parameters are merely bound and nothing has been
    // written.
    s.Step();
}

// An integer that older saves may hold as a float: both read, anything else is refused as
// ReadStoredValue refuses it.
inline int64_t ReadStoredInteger(StoreKind store, std::string_view key, int64_t fallback) {
    StorageStatement s = Storage::Database().Select(store, key);
    if (!s.Step()) return fallback;
    // This view points into the current row, so s must not be stepped again while storedType is in
    // use. The throwing helpers copy it into their message before s goes away.
    std::string_view storedType = s.Bytes(0);
    int64_t out = 0;
    if (storedType == StoredValue<int64_t>::Name) {
        if (!StoredValue<int64_t>::Read(s, 1, out)) StoredValueDetail::ThrowDamaged(s, storedType);
    } else if (storedType == StoredValue<int64_t>::FloatName) {
        if (!StoredValue<int64_t>::ReadFloat(s, 1, out)) StoredValueDetail::ThrowDamaged(s, storedType);
    } else {
        StoredValueDetail::ThrowMismatch(s, storedType, StoredValue<int64_t>::Name);
    }
    return out;
}

template <class T>
T ReadStoredValue(StoreKind store, std::string_view key, const T& fallback) {
    StorageStatement s = Storage::Database().Select(store, key);
    if (!s.Step()) return fallback;
    std::string_view storedType = s.Bytes(0);
    // The name is compared before the value is looked at, because different types can share a
    // column type: a bool and an int are both integers, and a saved true must not load as 1.
    if (storedType != StoredValue<T>::Name) StoredValueDetail::ThrowMismatch(s, storedType, StoredValue<T>::Name);
    T out{};
    if (!StoredValue<T>::Read(s, 1, out)) StoredValueDetail::ThrowDamaged(s, storedType);
    return out;
}

}  // namespace Engine
