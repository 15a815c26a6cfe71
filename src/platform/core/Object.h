#pragma once
// Identity and lifetime shared by objects, components and templates.
#include <cstdint>

// Kept alive by the object and every Ref to it; tells a Ref whether its target still exists.
struct LifeBlock {
  uint32_t refs = 1;
  bool alive = true;
  static void Release(LifeBlock* b) {
    if (b && --b->refs == 0) delete b;
  }
};

class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object with its own identity
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int64_t GetInstanceID() const { return id_; }
  bool IsAlive() const { return life_->alive; }
  LifeBlock* Life() const { return life_; }

 protected:
  // Marks the object as removed: every Ref to it reads as absent from now on.
  void MarkDead() { life_->alive = false; }

 private:
  int64_t id_;
  LifeBlock* life_;
};
