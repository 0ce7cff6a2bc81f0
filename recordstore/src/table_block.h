// A table's serialised form in memory: exactly one table block, whose first
// four bytes give its length. Raw-data blocks read from it point into it and
// keep it alive, so Load copies the raw bytes of a data file only once.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "quillstack/table.h"

namespace pp::qs {

struct TQuillstackTable::TBlock {
  std::unique_ptr<std::uint8_t[]> data;
  std::size_t size = 0;

  static std::shared_ptr<TBlock> Allocate(std::size_t size) {
    auto block = std::make_shared<TBlock>();
    block->data = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    block->size = size;
    return block;
  }
  std::span<const std::uint8_t> Bytes() const { return {data.get(), size}; }
};

}  // namespace pp::qs
