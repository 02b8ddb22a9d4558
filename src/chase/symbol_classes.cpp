/*
 * Keeps symbol classes in an open-addressed table keyed by id. Each record points at the tail of a
 * circular list of row nodes, so the tail's next node is the head. Adding a row, splicing two
 * classes and releasing a class each cost constant link work besides the table lookups. Released
 * nodes are chained through next and reused by newNode.
 */
#include "chase/symbol_classes.h"

#include <algorithm>

#include "chase/probed_slots.h"

namespace lossless {

size_t SymbolClasses::find(int32_t id) const {
  size_t slot = home(id);
  while (records_[slot].id != id) slot = next(slot);
  return slot;
}

int32_t SymbolClasses::newNode(int32_t row) {
  if (freeNodes_ < 0) {
    nodes_.push_back({row, -1});
    return static_cast<int32_t>(nodes_.size() - 1);
  }
  int32_t node = freeNodes_;
  freeNodes_ = nodes_[node].next;
  nodes_[node] = {row, -1};
  return node;
}

void SymbolClasses::create(int32_t id, int32_t row) {
  // The table grows before it would pass half full.
  if (2 * (count_ + 1) > records_.size()) grow();
  size_t slot = home(id);
  while (records_[slot].id >= 0) slot = next(slot);
  int32_t node = newNode(row);
  // A ring of one points at itself.
  nodes_[node].next = node;
  records_[slot] = {id, id, 1, node};
  ++count_;
}

void SymbolClasses::addRow(int32_t into, int32_t id, int32_t row) {
  int32_t node = newNode(row);
  Record& record = records_[find(into)];
  // The node goes in after the tail and becomes the tail, so rows stay in the order they were
  // added.
  nodes_[node].next = nodes_[record.tail].next;
  nodes_[record.tail].next = node;
  record.tail = node;
  ++record.size;
  record.smallest = std::min(record.smallest, id);
}

void SymbolClasses::splice(int32_t from, int32_t into) {
  size_t fromSlot = find(from);
  Record taken = records_[fromSlot];
  // The record is copied before erasing, since erasure shifts entries and the slot of into is
  // found only afterwards.
  erase(fromSlot);
  Record& record = records_[find(into)];
  int32_t head = nodes_[record.tail].next;
  // Into's tail now leads to the taken head, and the taken tail back to into's head: one ring, in
  // order.
  nodes_[record.tail].next = nodes_[taken.tail].next;
  nodes_[taken.tail].next = head;
  record.tail = taken.tail;
  record.size += taken.size;
  record.smallest = std::min(record.smallest, taken.smallest);
}

void SymbolClasses::release(int32_t id) {
  size_t slot = find(id);
  Record taken = records_[slot];
  erase(slot);
  int32_t head = nodes_[taken.tail].next;
  // The whole ring joins the free list at once: its tail links to the old free head.
  nodes_[taken.tail].next = freeNodes_;
  freeNodes_ = head;
}

void SymbolClasses::erase(size_t slot) {
  eraseSlot(records_, slot, homeOf(), isEmpty);
  --count_;
}

void SymbolClasses::grow() {
  --shift_;
  doubleSlots(records_, homeOf(), isEmpty);
}

}  // namespace lossless
