/*
 * Removal and growth for the signature table. The table doubles by lowering shift_ by one, which
 * widens each hash's home range.
 */
#include "chase/signature_index.h"

#include "chase/probed_slots.h"

namespace lossless {

void SignatureIndex::remove(uint32_t side, uint64_t hash, int32_t row) {
  size_t slot = home(hash);
  // An empty slot ends the probe: the entry is absent.
  for (; entries_[slot].row != row || entries_[slot].side != side; slot = next(slot)) {
    if (entries_[slot].row < 0) return;
  }
  eraseSlot(entries_, slot, homeOf(), isEmpty);
  --count_;
}

void SignatureIndex::grow() {
  --shift_;
  doubleSlots(entries_, homeOf(), isEmpty);
}

}  // namespace lossless
