#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// A list that tolerates removal while it is walked: removing an item leaves a hole (a
// value-initialised entry) and the holes are closed, keeping order, when the outermost walk
// ends, so no walk copies the list. Every item keeps its own position, which `Link::Slot(entry)`
// names (-1 while not listed), so adding and removing take constant time. A walk visits the
// entries present when it began: items added meanwhile are visited from the next walk on, an
// item removed meanwhile is skipped, and one removed and added again is visited at its new place
// only, from the next walk on. Closing the holes moves only the entries from the first hole on.
template <class Entry, class Link>
class HoleList;

// The usual link: the item keeps its position in an `int32_t _slot` member (the list must be a
// friend of the item, or the member public).
template <class T>
struct SlotMember {
    int32_t& Slot(T* item) const { return item->_slot; }
};
// A list of pointers to items that keep their own position.
template <class T>
using PointerHoleList = HoleList<T*, SlotMember<T>>;

template <class Entry, class Link>
class HoleList {
public:
    HoleList(Link link = {}) : _link(link) {}

    // Appends the entry unless its item is listed already.
    void Add(const Entry& entry) {
        int32_t& slot = _link.Slot(entry);
        if (slot >= 0) return;
        slot = int32_t(_entries.size());
        _entries.push_back(entry);
    }
    // Leaves a hole where the entry's item stands; nothing when it is not listed.
    void Remove(const Entry& entry) {
        int32_t& slot = _link.Slot(entry);
        if (slot < 0) return;
        _entries[size_t(slot)] = Entry{};
        if (_holes == 0 || size_t(slot) < _firstHole) _firstHole = size_t(slot);
        slot = -1;
        ++_holes;
    }
    // Calls `visit(entry)` for every listed entry, in order of addition; `visit` must not throw
    // (user code inside it goes through Engine::Guarded).
    template <class Visit>
    void Walk(Visit&& visit) {
        ++_walking;
        const size_t n = _entries.size();
        for (size_t i = 0; i < n; ++i) {
            const Entry entry = _entries[i];  // a copy: visiting may grow the list
            if (entry) visit(entry);
        }
        if (--_walking == 0 && _holes > 0) Compact();
    }
    size_t Count() const { return _entries.size() - _holes; }

private:
    void Compact() {
        size_t out = _firstHole;
        for (size_t i = _firstHole + 1; i < _entries.size(); ++i) {
            const Entry entry = _entries[i];
            if (!entry) continue;
            _link.Slot(entry) = int32_t(out);
            _entries[out++] = entry;
        }
        _entries.resize(out);
        _holes = 0;
    }

    std::vector<Entry> _entries;
    size_t _holes = 0;
    size_t _firstHole = 0;  // the lowest index of a hole, while there are holes
    int _walking = 0;
    [[no_unique_address]] Link _link;
};

}  // namespace Engine
