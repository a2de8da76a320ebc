#pragma once
#include <string>
#include <utility>

#include "Engine/Storage/SaveStore.h"
#include "Tarn/Databases/TrackableValue.h"

namespace Tarn::Databases {

// A tracked value kept under one key of the save store. With alwaysLoad every read goes to the
// store (so containers sharing a key see each other's writes at once); with alwaysSave every
// write does, changed or not. Changed fires before the new value reaches the store, and whether
// it fires is decided against the last value written in this process, not against the store.
template <class T>
    requires Engine::SaveStoreValue<T>
class DataContainer : public Tarn::Common::TrackableValue<T> {
    using Base = Tarn::Common::TrackableValue<T>;

public:
    DataContainer(std::string key, T defaultValue, bool alwaysLoad = true, bool alwaysSave = true)
        : Base(defaultValue), _value(defaultValue), _key(std::move(key)), _defaultValue(std::move(defaultValue)),
          _alwaysLoad(alwaysLoad), _alwaysSave(alwaysSave) {}

    T Value() const override {
        if (_alwaysLoad) return Engine::SaveStore::Load<T>(_key, _defaultValue);
        if (!_wasLoad) {
            const_cast<DataContainer*>(this)->Load();
            _wasLoad = true;
        }
        return _value;
    }
    void SetValue(T v) override {
        Base::SetValue(v);
        _value = v;
        if (_alwaysSave) Save();
    }

    void Save() { Engine::SaveStore::Save(_key, _value); }
    void Load() { _value = Engine::SaveStore::Load<T>(_key, _defaultValue); }
    // Deletes the key; the values in memory stay as they are.
    void Clear() { Engine::SaveStore::DeleteKey(_key); }

    const std::string& Key() const { return _key; }

private:
    mutable T _value;  // the container's own copy, apart from the tracked one
    std::string _key;
    T _defaultValue;
    mutable bool _wasLoad = false;
    bool _alwaysLoad;
    bool _alwaysSave;
};

}  // namespace Tarn::Databases
