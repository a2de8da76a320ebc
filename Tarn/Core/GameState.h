#pragma once
#include <string>
#include <typeinfo>

namespace Tarn::Core {

// One entry of a level's history. States are plain objects shared by the machine's history and
// its per-type table; they carry no data of their own in this framework.
class GameState {
public:
    virtual ~GameState() = default;

    // The last piece of the dotted type name: a WinState prints as "WinState".
    virtual std::string ToString() const;
    // Whether the state may directly follow a state of its own type.
    virtual bool CanRepeat() const { return false; }
    // Runs once per push, before the subscribers hear of it.
    virtual void Action() {}

    // Exact run-time type, not inheritance.
    template <class T>
    bool Is() const {
        return typeid(*this) == typeid(T);
    }
};

}  // namespace Tarn::Core
