/*
 * Counts references to raw-data blocks by their address, and drops a block's shared_ptr, so that
 * its deleter frees it, when Release removes its entry.
 */
#include "raw_data_pool.h"

namespace pp::qs {

std::size_t TQSRawDataPool::BlockSize(std::uintptr_t address) const {
  const auto it = FBlocks.find(address);
  return it == FBlocks.end() ? 0 : it->second.size;
}

void TQSRawDataPool::Add(std::shared_ptr<void> block, std::size_t size) {
  const auto address = reinterpret_cast<std::uintptr_t>(block.get());
  // try_emplace leaves an address already held untouched, so adding the same block twice keeps its
  // first entry and count.
  FBlocks.try_emplace(address, TEntry{std::move(block), size, 0});
}

void TQSRawDataPool::Retain(std::uintptr_t address) {
  if (const auto it = FBlocks.find(address); it != FBlocks.end()) ++it->second.references;
}

void TQSRawDataPool::Release(std::uintptr_t address) {
  const auto it = FBlocks.find(address);
  if (it == FBlocks.end()) return;
  if (it->second.references > 1) {
    --it->second.references;
  } else {
    FBlocks.erase(it);
  }
}

}  // namespace pp::qs
