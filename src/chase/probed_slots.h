// The upkeep shared by the chase's open-addressing tables (linear probing, a power-of-two
// number of slots, an empty slot being a default entry): removal shifts back the later entries
// of the run, so that no tombstones pile up, and growth doubles the slots and re-homes them.
#pragma once

#include <cstddef>
#include <vector>

namespace lossless {

// Empties `slot`; `home(entry)` is an entry's first slot, `empty(entry)` tells a free slot.
template <class Entry, class Home, class Empty>
void eraseSlot(std::vector<Entry>& slots, size_t slot, Home home, Empty empty) {
  auto next = [&](size_t at) { return (at + 1) & (slots.size() - 1); };
  size_t hole = slot;
  for (size_t probe = next(hole); !empty(slots[probe]); probe = next(probe)) {
    size_t wanted = home(slots[probe]);
    bool mustMove =
        hole <= probe ? (wanted <= hole || wanted > probe) : (wanted <= hole && wanted > probe);
    if (!mustMove) continue;
    slots[hole] = slots[probe];
    hole = probe;
  }
  slots[hole] = Entry{};
}

// Doubles the slots; `home` must already answer for the doubled size.
template <class Entry, class Home, class Empty>
void doubleSlots(std::vector<Entry>& slots, Home home, Empty empty) {
  std::vector<Entry> old(slots.size() * 2);
  old.swap(slots);
  for (const Entry& entry : old) {
    if (empty(entry)) continue;
    size_t slot = home(entry);
    while (!empty(slots[slot])) slot = (slot + 1) & (slots.size() - 1);
    slots[slot] = entry;
  }
}

}  // namespace lossless
