#pragma once
// An event list from scene data: each entry calls a scene-bound handler (`Type.Handler`)
// on the first component of that type on the target object, with an optional fixed argument.
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

class GameObject;

struct EventEntry {
  Ref<GameObject> target;
  const TypeInfo* type = nullptr;
  const MethodInfo* method = nullptr;
  Arg arg;
};

struct EventList {
  std::vector<EventEntry> entries;
  // Calls every entry in order. A target that is gone or lacks the component is logged once
  // and skipped.
  void Invoke() const;
  bool empty() const { return entries.empty(); }
  // Appends a call; false (and nothing added) when the type has no such handler or the
  // argument does not fit it.
  bool Add(GameObject* target, const TypeInfo& type, std::string_view handler, Arg arg = {});
};

template <>
struct FieldTraits<EventList> {
  static void Visit(EventList& v, FieldVisitor& f) { f.Events(v); }
  static void Remap(EventList& v, const RefRemap& m) {
    for (auto& e : v.entries) FieldTraits<Ref<GameObject>>::Remap(e.target, m);
  }
};
