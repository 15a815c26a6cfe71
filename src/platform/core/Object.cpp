/*
 * Gives every object, copies included, a fresh id and a LifeBlock reference of its own.
 */
#include "platform/core/Object.h"

namespace {
int64_t NextId() {
  static int64_t next = 0;
  return ++next;
}
}  // namespace

Object::Object() : id_(NextId()), life_(new LifeBlock) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
  life_->alive = false;
  LifeBlock::Release(life_);
}
