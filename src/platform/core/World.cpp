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
  // A world may end while a later one is current: its own parts end with it current, and the
  // chain of worlds then skips it, so no world is left pointing at it.
  World* const was = current_;
  current_ = this;
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) parts_[*it].reset();
  made_.clear();
  if (was == this) {
    current_ = previous_;
    return;
  }
  current_ = was;
  for (World* w = was; w; w = w->previous_)
    if (w->previous_ == this) {
      w->previous_ = previous_;
      break;
    }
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
