/*
 * Indexes component types by name and lists them in the order added.
 */
#include "platform/core/TypeRegistry.h"

#include <stdexcept>

// The keys view type.name, so each TypeInfo must outlive the registry.
void TypeRegistry::Add(const TypeInfo& type) {
  if (!byName_.emplace(type.name, &type).second)
    throw std::logic_error("two component types are named \"" + type.name + "\"");
  all_.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}
