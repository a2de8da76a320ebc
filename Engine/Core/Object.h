#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/SlotPool.h"

namespace Engine {

class TypeInfo;

// Index and generation of an object's slot in the object table. Index 0 is never used.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

// Base of everything a scene holds: scene objects, components and assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return _id; }
    // False once the object has been destroyed (its handles then read as null).
    bool IsAlive() const { return _id.index != 0; }

    // Scene objects and assets keep a name; a component reads its scene object's.
    virtual const std::string& name() const;
    virtual void SetName(std::string name);

    // The run-time type of the object, registered or not (looked up once, then kept).
    const TypeInfo& Type() const { return _type ? *_type : LookUpType(); }

    // The text form used by log messages: "Boat (SceneObject)", "Boat (Tarn.Core.GameStateMachine)".
    virtual std::string ToString() const;

    // Objects come from the engine's size-class pools (see ObjectPool.h).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;

protected:
    // Takes the object out of the object table: every handle to it reads null from now on.
    void Retire();

private:
    const TypeInfo& LookUpType() const;

private:
    friend class ObjectTable;
    friend class Lifecycle;
    friend class SceneObject;
    friend class TypeInfo;
    ObjectId _id;
    mutable const TypeInfo* _type = nullptr;
};

// The slot pool behind every object handle, process-wide. A handle check is a range check, one
// load and a compare.
class ObjectTable {
public:
    static Object* Resolve(ObjectId id) {
        Object* const* slot = Table().Resolve(id.index, id.generation);
        return slot ? *slot : nullptr;
    }
    static size_t LiveCount() { return Table().LiveCount(); }

private:
    friend class Object;
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);

    // Never destroyed: objects owned by other statics may still leave the table at exit.
    union Storage {
        SlotPool<Object*> pool;
        constexpr Storage() : pool() {}
        ~Storage() {}
    };
    static SlotPool<Object*>& Table() { return _storage.pool; }
    static Storage _storage;
};

inline constinit ObjectTable::Storage ObjectTable::_storage{};

}  // namespace Engine
