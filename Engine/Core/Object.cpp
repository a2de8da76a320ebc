/*
 * Gives each object its identity and its text form. The constructor enters the object in
 * ObjectTable and keeps the returned id; Retire hands that id back, early or from the destructor,
 * after which old handles no longer resolve. Memory comes from ObjectPool and is managed apart
 * from the table.
 */
#include "Engine/Core/Object.h"

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>

#include "Engine/Core/detail/ObjectPool.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/TypeInfo.h"

namespace Engine {

ObjectId ObjectTable::Add(Object* object) {
    SlotPool<Object*>& table = Table();
    const uint32_t index = table.Acquire();
    table[index] = object;
    return {index, table.Generation(index)};
}

void ObjectTable::Remove(ObjectId id) {
    SlotPool<Object*>& table = Table();
    // A stale id is ignored, so it cannot release a slot that has since been given to another
    // object.
    if (!table.Resolve(id.index, id.generation)) return;
    table[id.index] = nullptr;
    table.Release(id.index);
}

Object::Object() { _id = ObjectTable::Add(this); }

void* Object::operator new(size_t size) { return ObjectPool::Allocate(size); }
void Object::operator delete(void* p, size_t size) noexcept { ObjectPool::Free(p, size); }

Object::~Object() { Retire(); }

void Object::Retire() {
    if (_id.index == 0) return;
    ObjectTable::Remove(_id);
    _id = {};
}

const std::string& Object::name() const {
    static const std::string none;
    return none;
}

void Object::SetName(std::string) {}

const TypeInfo& Object::LookUpType() const {
    // While a constructor runs, typeid(*this) names the class under construction, and the result
    // is cached, so Type() belongs on finished objects.
    _type = &TypeInfo::ForTypeid(typeid(*this));
    return *_type;
}

std::string Object::ToString() const { return name() + " (" + Type().fullName() + ")"; }

std::string DottedName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    out.reserve(name.size());
    // Colons inside template arguments stay as they are: Engine::Ptr<Engine::Object> becomes
    // Engine.Ptr<Engine::Object>.
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void ThrowNullHandle(const std::type_info& type) {
    throw NullHandleError("The " + DottedName(type) +
                          " referenced here has been destroyed or was never assigned.");
}

}  // namespace Engine
