#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <type_traits>

namespace Engine {

// The one generational slot pool behind every handle (objects, routines, tweens): a handle is an
// index and a generation, and resolving it is a range check and a generation compare. Indices
// start at 1, so a default handle (index 0) never resolves. A freed index is reused most recent
// first; its generation moves on when it is retired, so older handles to it read stale.
//
// A slot's generation counts its uses (1, 2, ..., 0 skipped), unless the owner stamps each use
// with a generation of its own (tweens stamp a process-wide serial, which also orders them).
template <class T>
class SlotPool {
    static_assert(std::is_trivially_copyable_v<T>, "slots move as bytes when the pool grows");

public:
    constexpr SlotPool() = default;
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;
    ~SlotPool() { std::free(_slots); }

    // Takes an index; the slot answers to Generation(index) until it is retired.
    uint32_t Acquire() {
        uint32_t index;
        if (_freeHead != 0) {
            index = _freeHead;
            _freeHead = At(index).next;
        } else {
            if (_count == _capacity) Grow();
            ::new (static_cast<void*>(_slots + _count)) Slot();
            index = ++_count;
        }
        At(index).next = kLive;
        ++_live;
        return index;
    }
    // The same, the use stamped with `generation` (not 0).
    uint32_t Acquire(uint32_t generation) {
        const uint32_t index = Acquire();
        At(index).generation = generation;
        return index;
    }
    // Handles to the slot stop resolving at once; the index stays taken until Release.
    void Retire(uint32_t index) {
        Slot& s = At(index);
        if (s.next != kLive) return;
        if (++s.generation == 0) s.generation = 1;
        s.next = kRetired;
        --_live;
    }
    // Gives the index back for reuse (retiring it first when it is live).
    void Release(uint32_t index) {
        Retire(index);
        Slot& s = At(index);
        if (s.next != kRetired) return;
        s.next = _freeHead;
        _freeHead = index;
    }

    // The slot of a live handle, or null: out of range, retired, freed or of an older use.
    T* Resolve(uint32_t index, uint32_t generation) {
        return const_cast<T*>(static_cast<const SlotPool*>(this)->Resolve(index, generation));
    }
    const T* Resolve(uint32_t index, uint32_t generation) const {
        // One compare covers index 0 and every index past the end.
        if (index - 1u >= _count) return nullptr;
        const Slot& s = _slots[index - 1u];
        return s.generation == generation ? &s.value : nullptr;
    }

    // False for index 0 and past the end too.
    bool IsLive(uint32_t index) const { return index - 1u < _count && At(index).next == kLive; }
    uint32_t Generation(uint32_t index) const { return At(index).generation; }
    // Any slot that was ever acquired, live or not (1 .. Count()).
    T& operator[](uint32_t index) { return At(index).value; }
    const T& operator[](uint32_t index) const { return At(index).value; }
    // Indices made so far: valid indices are 1 .. Count().
    uint32_t Count() const { return _count; }
    size_t LiveCount() const { return _live; }
    // Bytes the pool keeps per index.
    static constexpr size_t SlotBytes() { return sizeof(Slot); }

private:
    static constexpr uint32_t kLive = std::numeric_limits<uint32_t>::max();
    static constexpr uint32_t kRetired = kLive - 1;
    struct Slot {
        T value{};
        uint32_t generation = 1;
        uint32_t next = 0;  // kLive, kRetired, or the next free index (0: none)
    };
    Slot& At(uint32_t index) { return _slots[index - 1u]; }
    const Slot& At(uint32_t index) const { return _slots[index - 1u]; }
    // Handles keep indices, never slot addresses, so the slots may move.
    void Grow() {
        const uint32_t capacity = _capacity < 64 ? 64 : _capacity * 2;
        void* grown = std::realloc(_slots, size_t(capacity) * sizeof(Slot));
        if (!grown) throw std::bad_alloc();
        _slots = static_cast<Slot*>(grown);
        _capacity = capacity;
    }

    Slot* _slots = nullptr;
    uint32_t _count = 0;
    uint32_t _capacity = 0;
    uint32_t _freeHead = 0;
    size_t _live = 0;
};

}  // namespace Engine
