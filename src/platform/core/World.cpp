#include "platform/core/World.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/TypeRegistry.h"

World::World() : previous_(current_) {
  current_ = this;
  try {
    if (startUp_) startUp_(*this);
  } catch (...) {
    Clear();
    throw;
  }
}

World::~World() { Clear(); }

void World::Clear() {
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) parts_[*it].reset();
  made_.clear();
  if (current_ == this) current_ = previous_;
}

TypeRegistry& World::types() { return Part<TypeRegistry>(); }

size_t World::NewPartId() {
  static size_t next = 0;
  return next++;
}
int World::NewSlotId() {
  static int next = 0;
  return next++;
}
int World::NewValueId() {
  static int next = 0;
  return next++;
}

void World::NoWorld() {
  std::fputs("rotorhawk: the game's state was used with no World made\n", stderr);
  std::abort();
}
