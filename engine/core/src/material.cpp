/*
 * Looks up library materials by exact name with a linear scan where the first match wins; GetOrAdd
 * appends only when no match exists, so it never adds a duplicate name itself.
 */
#include "pp/engine/material.h"

#include <algorithm>

namespace pp::engine {

LibMaterial* MaterialLibrary::Find(const std::string& name) {
  auto it = std::find_if(materials_.begin(), materials_.end(),
                         [&](const LibMaterial& m) { return m.Name == name; });
  return it == materials_.end() ? nullptr : &*it;
}

const LibMaterial* MaterialLibrary::Find(const std::string& name) const {
  return const_cast<MaterialLibrary*>(this)->Find(name);
}

LibMaterial& MaterialLibrary::GetOrAdd(const std::string& name) {
  if (LibMaterial* existing = Find(name)) return *existing;
  LibMaterial& added = materials_.emplace_back();
  added.Name = name;
  return added;
}

}  // namespace pp::engine
