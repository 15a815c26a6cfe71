#include "platform/core/Object.h"

#include "platform/core/World.h"

namespace {
// Per world: a run that made another world first (the quality probe, a test's fixture) numbers
// its objects, and so orders its contacts and dumps, as a run that did not.
int64_t NextId() {
  if (World* w = World::CurrentOrNull()) return ++w->lastObjectId;
  static int64_t outsideAnyWorld = 0;
  return ++outsideAnyWorld;
}
}  // namespace

Object::Object() : id_(NextId()), life_(new LifeBlock) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
  life_->alive = false;
  LifeBlock::Release(life_);
}
