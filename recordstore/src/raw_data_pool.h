// The raw-data blocks a table owns, shared between the records that name them.
//
// A RawData descriptor marked "T" names a block the table must free. The
// current record and a stored record often name the same block (Post copies
// the descriptor, Point copies it back), so a block is freed only when the
// last record text naming it lets go of it: every owned descriptor held in a
// stored record or in the current record counts as one reference. Replacing
// a block in the current record therefore never frees a block that a stored
// record still names, and a block that no record names is never leaked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace pp::qs {

class TQSRawDataPool {
 public:
  bool Holds(std::uintptr_t address) const { return FBlocks.contains(address); }
  // Size in bytes of a held block; 0 for an address the pool does not hold.
  std::size_t BlockSize(std::uintptr_t address) const;
  // Takes a block in with no reference yet; the caller retains it at once.
  void Add(std::shared_ptr<void> block, std::size_t size);
  void Retain(std::uintptr_t address);
  // Frees the block when this was its last reference.
  void Release(std::uintptr_t address);
  void Clear() { FBlocks.clear(); }

 private:
  struct TEntry {
    std::shared_ptr<void> block;
    std::size_t size = 0;
    std::size_t references = 0;
  };
  std::unordered_map<std::uintptr_t, TEntry> FBlocks;
};

}  // namespace pp::qs
