#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "Engine/Core/Error.h"

namespace Tarn {

// A first-in first-out queue over a ring buffer that only ever grows: pools cycle their copies
// through it on every spawn, and a queue that keeps its storage costs no allocation once warm.
template <class T>
class RingQueue {
public:
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }

    void Push(T value) {
        if (_count == _slots.size()) Grow();
        _slots[(_head + _count) % _slots.size()] = std::move(value);
        ++_count;
    }
    T& Front() {
        Require();
        return _slots[_head];
    }
    T Pop() {
        Require();
        T value = std::move(_slots[_head]);
        _slots[_head] = T();
        _head = (_head + 1) % _slots.size();
        --_count;
        return value;
    }
    void Clear() {
        for (size_t i = 0; i < _count; ++i) _slots[(_head + i) % _slots.size()] = T();
        _head = 0;
        _count = 0;
    }
    // Oldest first.
    template <class F>
    void ForEach(F&& fn) const {
        for (size_t i = 0; i < _count; ++i) fn(_slots[(_head + i) % _slots.size()]);
    }

private:
    void Require() const {
        if (_count == 0) throw Engine::EmptyError("The queue is empty");
    }
    void Grow() {
        std::vector<T> bigger(_slots.empty() ? 8 : _slots.size() * 2);
        for (size_t i = 0; i < _count; ++i) bigger[i] = std::move(_slots[(_head + i) % _slots.size()]);
        _slots = std::move(bigger);
        _head = 0;
    }

    std::vector<T> _slots;
    size_t _head = 0;
    size_t _count = 0;
};

}  // namespace Tarn
