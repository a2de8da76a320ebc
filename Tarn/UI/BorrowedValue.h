#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Core/Ptr.h"
#include "Tarn/Databases/TrackableValue.h"

namespace Tarn::UI {

// A TrackableValue owned by another object, held with a handle of that owner: once the owner is
// destroyed (a scene teardown may take it first) the value reads as absent instead of dangling.
template <class T>
class BorrowedValue {
public:
    BorrowedValue() = default;
    BorrowedValue(Tarn::Common::TrackableValue<T>* value, const Engine::Object* owner)
        : _value(owner ? value : nullptr), _owner(const_cast<Engine::Object*>(owner)) {}

    Tarn::Common::TrackableValue<T>* Get() const { return _owner ? _value : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = {}; }

private:
    Tarn::Common::TrackableValue<T>* _value = nullptr;
    Engine::Ptr<Engine::Object> _owner;
};

}  // namespace Tarn::UI
