#include "chase/signature_index.h"

namespace lossless {

void SignatureIndex::remove(uint32_t side, uint64_t hash, int32_t row) {
  size_t slot = home(hash);
  for (; entries_[slot].row != row || entries_[slot].side != side; slot = next(slot)) {
    if (entries_[slot].row < 0) return;
  }
  // Shift back every later entry of the run that the hole would cut off from its home slot.
  size_t hole = slot;
  for (size_t probe = next(hole); entries_[probe].row >= 0; probe = next(probe)) {
    size_t wanted = home(entries_[probe].hash);
    bool mustMove =
        hole <= probe ? (wanted <= hole || wanted > probe) : (wanted <= hole && wanted > probe);
    if (!mustMove) continue;
    entries_[hole] = entries_[probe];
    hole = probe;
  }
  entries_[hole] = Entry{};
  --count_;
}

void SignatureIndex::grow() {
  std::vector<Entry> old(entries_.size() * 2);
  old.swap(entries_);
  --shift_;
  for (const Entry& entry : old) {
    if (entry.row < 0) continue;
    size_t slot = home(entry.hash);
    while (entries_[slot].row >= 0) slot = next(slot);
    entries_[slot] = entry;
  }
}

}  // namespace lossless
