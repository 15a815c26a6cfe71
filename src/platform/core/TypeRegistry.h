#pragma once
// The component types a world knows by name: what scene files, templates, scripts and the
// checker may name. Each module adds its own in its register function, called when a world
// is made (World::SetStartUp):
//
//   void RegisterCombat(World& world) {
//     TypeRegistry& types = world.types();
//     types.Add<GunController>();
//     ...
//   }
//
// A name given twice is a fault of the program, found at start-up: Add throws.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Reflection.h"

class TypeRegistry {
 public:
  template <typename T>
  void Add() {
    Add(TypeOf<T>());
  }
  void Add(const TypeInfo& type);  // throws std::logic_error for a name already known
  const TypeInfo* Find(std::string_view name) const;
  const std::vector<const TypeInfo*>& All() const { return all_; }  // in the order added

 private:
  std::vector<const TypeInfo*> all_;
  std::unordered_map<std::string_view, const TypeInfo*> byName_;
};
