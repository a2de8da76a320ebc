#pragma once
#include <functional>
#include <string>
#include <utility>

#include "Engine/Log/Log.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/StorageError.h"
#include "Tarn/Databases/ProgressSave.h"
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
        if (_damaged) return _value;
        if (_alwaysLoad) return LoadChecked();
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

    // A key found damaged is not written: the stored value stays for someone to look at, and
    // this container runs on the value in memory.
    // A failed save is reported (ProgressSave) and the game goes on with the value in memory;
    // inside a player action's transaction it fails the whole action instead.
    void Save() {
        if (!_damaged) ProgressSave::Run(_key, [this] { Engine::SaveStore::Save(_key, _value); });
    }
    void Load() { _value = LoadChecked(); }
    // Deletes the key; the values in memory stay as they are.
    void Clear() {
        Engine::SaveStore::DeleteKey(_key);
        _damaged = false;
    }

    // Stored values that `check` refuses count as damaged (a negative count, say).
    void SetCheck(std::function<bool(const T&)> check) { _check = std::move(check); }
    // Whether the stored value was found unreadable or refused by the check.
    bool Damaged() const { return _damaged; }

    const std::string& Key() const { return _key; }

private:
    // The stored value, or the default when it is absent; an unreadable or refused one is
    // reported with its key and file, and the default is used from then on.
    T LoadChecked() const {
        std::string problem;
        try {
            T v = Engine::SaveStore::Load<T>(_key, _defaultValue);
            if (!_check || _check(v)) return v;
            problem = "the saved value of \"" + _key + "\" is out of range";
        } catch (const Engine::StorageError& error) {
            problem = error.what();
        } catch (const Engine::StorageTypeError& error) {
            problem = error.what();
        }
        Engine::Log::Error(problem + "; the default is used for this launch and the saved value is kept");
        _damaged = true;
        _value = _defaultValue;
        return _value;
    }

    mutable T _value;  // the container's own copy, apart from the tracked one
    std::string _key;
    T _defaultValue;
    mutable bool _wasLoad = false;
    mutable bool _damaged = false;
    std::function<bool(const T&)> _check;
    bool _alwaysLoad;
    bool _alwaysSave;
};

}  // namespace Tarn::Databases
