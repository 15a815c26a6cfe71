/*
 * Answers questions about component descriptions by following base pointers from a class up to
 * Component, whose null base ends each walk. StaticType builds a description on its first call and
 * returns that same object afterwards, which lets IsA compare addresses instead of names.
 */
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
  }
  return "?";
}

const char* EnumInfo::NameOf(int value) const {
  // When two members share a value, the one listed first gives the name.
  for (const auto& [n, v] : members)
    if (v == value) return n.c_str();
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  // The walk starts at the class itself, so its own method hides a base method of the same name.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

const SequenceInfo* TypeInfo::FindSequence(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& s : t->sequences)
      if (s.name == n) return &s;
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  // The chain was collected from derived to base; reading it backwards puts Component's fields
  // first. The returned pointers refer into each fields vector, so they last only while those
  // vectors stay unchanged.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

const TypeInfo* TypeInfo::Find(std::string_view name) { return World::Current().types().Find(name); }

const std::vector<const TypeInfo*>& TypeInfo::All() { return World::Current().types().All(); }

void FieldTraits<Ref<GameObject>>::Remap(Ref<GameObject>& v, const RefRemap& m) {
  if (!v) return;
  auto it = m.find(v.Get());
  // A target missing from the map lies outside the copied template, so the reference keeps
  // pointing at it.
  if (it != m.end()) v = static_cast<GameObject*>(it->second);
}

const TypeInfo& Component::StaticType() {
  static const TypeInfo* info = [] {
    auto* t = new TypeInfo;
    t->name = "Component";
    t->isInstance = [](const Component&) { return true; };
    return t;
  }();
  return *info;
}

REFLECT_ABSTRACT(Behaviour, Component) {}

REFLECT(Transform, Component) {}
