/*
 * Turns an object into a path and a path back into an object. Writing climbs the parents to the
 * root and numbers same-named siblings; reading splits at '/' and searches one level of children
 * at a time. Both count live siblings in list order, starting from 0, so the two ways of counting
 * must change together.
 */
#include "platform/data/ObjectPaths.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
const std::vector<Transform*>& SiblingsOf(const GameObject& obj) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<Transform*> none;
  const Transform* parent = obj.transform()->parent();
  if (parent) return parent->children();
  return obj.scene() ? obj.scene()->roots() : none;
}

std::string Segment(const GameObject& obj) {
  int index = 0;
  for (const Transform* t : SiblingsOf(obj)) {
    const GameObject* s = t->gameObject();
    // The count stops at the object itself, so it is the number of live namesakes before it: the
    // third live "Shell" gets 2 and reads "Shell[2]".
    if (s == &obj) break;
    if (s->IsAlive() && s->name == obj.name) ++index;
  }
  return index == 0 ? obj.name : obj.name + "[" + std::to_string(index) + "]";
}

// The child called `part` ("Name" or "Name[n]"); an exact name match wins over an index.
GameObject* FindChild(const std::vector<Transform*>& level, std::string_view part) {
  for (Transform* t : level) {
    GameObject* o = t->gameObject();
    if (o->IsAlive() && o->name == part) return o;
  }
  // The shortest indexed form has four characters, as in "A[1]".
  if (part.size() < 4 || part.back() != ']') return nullptr;
  size_t open = part.rfind('[');
  if (open == std::string_view::npos || open == 0) return nullptr;
  int index = 0;
  const char* first = part.data() + open + 1;
  const char* last = part.data() + part.size() - 1;
  auto [p, ec] = std::from_chars(first, last, index);
  // Refuses "A[1x]", where the number ends too early, and "A[0]", since the first namesake is
  // written without an index.
  if (ec != std::errc() || p != last || index < 1) return nullptr;
  std::string_view name = part.substr(0, open);
  for (Transform* t : level) {
    GameObject* o = t->gameObject();
    // Only live namesakes lower the index: for "Shell[2]" it goes 2, 1, 0, and the third one is
    // returned.
    if (o->IsAlive() && o->name == name && index-- == 0) return o;
  }
  return nullptr;
}

GameObject* Walk(const std::vector<Transform*>* level, std::string_view path) {
  while (true) {
    size_t slash = path.find('/');
    // With no slash left, substr(0, npos) takes the whole rest as the last part.
    GameObject* found = FindChild(*level, path.substr(0, slash));
    if (!found || slash == std::string_view::npos) return found;
    path.remove_prefix(slash + 1);
    level = &found->transform()->children();
  }
}
}  // namespace

std::string PathOf(const GameObject& obj) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = obj.transform(); t; t = t->parent()) chain.push_back(t->gameObject());
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) out += "/" + Segment(**it);
  return out;
}

GameObject* FindByPath(const std::vector<Transform*>& roots, std::string_view path) {
  if (path.size() < 2 || path[0] != '/') return nullptr;
  return Walk(&roots, path.substr(1));
}

GameObject* FindRelative(GameObject& from, std::string_view relativePath) {
  if (relativePath.empty()) return &from;
  return Walk(&from.transform()->children(), relativePath);
}
