#pragma once
#include <functional>
#include <utility>

#include "Engine/Core/Event.h"

namespace Tarn::Common {

// A value with an event that fires when a write actually changes it, and an optional lazy
// initialiser that supplies the starting value on first access (read or write), once.
template <class T>
class TrackableValue {
public:
    explicit TrackableValue(T value, std::function<T()> firstGet = nullptr)
        : _value(std::move(value)), _firstGet(std::move(firstGet)) {}
    virtual ~TrackableValue() = default;
    TrackableValue(const TrackableValue&) = delete;
    TrackableValue& operator=(const TrackableValue&) = delete;

    // Takes the new value. Subscribers run in subscription order; their exceptions reach the writer.
    Engine::Event<T> Changed;

    virtual T Value() const {
        RunFirstGet();
        return _value;
    }
    // Stores and announces the value unless it equals the current one.
    virtual void SetValue(T v) {
        RunFirstGet();
        if (_value == v) return;
        _value = v;
        Changed.Raise(_value);
    }

protected:
    void RunFirstGet() const {
        if (_firstGet && !_firstGetExecuted) {
            _firstGetExecuted = true;
            _value = _firstGet();
        }
    }

    mutable T _value;
    std::function<T()> _firstGet;
    mutable bool _firstGetExecuted = false;
};

}  // namespace Tarn::Common
