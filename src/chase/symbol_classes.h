// The symbol classes of two rows or more, in flat arrays: an open-addressing table from a
// class's id to its record, and the rows of each class as a ring in one shared pool of nodes,
// the record naming its last node. A merge walks the smaller ring and splices it after the
// larger, so a class costs a 16-byte record and a node a row, with no heap block of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lossless {

class SymbolClasses {
 public:
  SymbolClasses() { records_.resize(kInitialSize); }

  // A new class `id` holding `row` alone; `id` must not name a class already.
  void create(int32_t id, int32_t row);
  int32_t size(int32_t id) const { return records_[find(id)].size; }
  int32_t smallest(int32_t id) const { return records_[find(id)].smallest; }
  // The row the class was created with, or the first row of the class it was moved into.
  int32_t firstRow(int32_t id) const { return nodes_[headOf(records_[find(id)])].row; }

  // Calls visit(row) for each row of class `from`, then moves them all into class `into`,
  // whose smallest symbol becomes the smaller of the two; `from` is gone afterwards. `visit`
  // must not change the classes.
  template <class Visit>
  void moveInto(int32_t from, int32_t into, Visit visit) {
    forEachRow(records_[find(from)], visit);
    splice(from, into);
  }
  // Adds one row, of a class of one named `id`, to class `into`.
  void addRow(int32_t into, int32_t id, int32_t row);

  // Calls visit(row) for each row of class `id`, which is gone afterwards.
  template <class Visit>
  void take(int32_t id, Visit visit) {
    forEachRow(records_[find(id)], visit);
    release(id);
  }

 private:
  struct Record {
    int32_t id = -1;  // -1: an empty slot
    int32_t smallest = 0;
    int32_t size = 0;
    int32_t tail = -1;  // the last node of the class's rows; its next is the first
  };
  struct Node {
    int32_t row;
    int32_t next;  // in a class, round its ring; on the free list, -1 ends it
  };
  static constexpr size_t kInitialSize = 64;

  int32_t headOf(const Record& record) const { return nodes_[record.tail].next; }
  template <class Visit>
  void forEachRow(const Record& record, Visit visit) const {
    int32_t tail = record.tail;
    for (int32_t node = headOf(record);; node = nodes_[node].next) {
      visit(nodes_[node].row);
      if (node == tail) return;
    }
  }
  size_t home(int32_t id) const {
    return (static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> shift_;
  }
  auto homeOf() const {
    return [this](const Record& record) { return home(record.id); };
  }
  static bool isEmpty(const Record& record) { return record.id < 0; }
  size_t next(size_t slot) const { return (slot + 1) & (records_.size() - 1); }
  size_t find(int32_t id) const;
  int32_t newNode(int32_t row);
  void splice(int32_t from, int32_t into);
  void release(int32_t id);
  void erase(size_t slot);
  void grow();

  std::vector<Record> records_;
  size_t count_ = 0;
  int shift_ = 64 - 6;  // log2 of kInitialSize
  std::vector<Node> nodes_;
  int32_t freeNodes_ = -1;  // nodes of released classes, linked through next
};

}  // namespace lossless
