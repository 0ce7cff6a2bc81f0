// Table events, reported first to the component and then to the table.
#pragma once

#include <cstdint>

namespace pp::qs {

enum TQSEvent : std::uint8_t {
  qsBeforeNew, qsAfterNew, qsBeforePost, qsAfterPost, qsBeforeDel, qsAfterDel,
  qsBeforeScroll, qsAfterScroll, qsMasterChange, qsDetailChange
};

}  // namespace pp::qs
