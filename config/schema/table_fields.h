// Looking at a settings table's fields, for the readers and writers of
// its values.
#pragma once

#include <algorithm>
#include <string_view>

#include "quillstack/quillstack.h"

namespace pp::settings::detail {

inline bool HasField(const qs::TQuillstackTable& table, std::string_view name) {
  return std::any_of(table.Fields().begin(), table.Fields().end(),
                     [&](const qs::TQSField& field) { return field.Name == name; });
}

}  // namespace pp::settings::detail
