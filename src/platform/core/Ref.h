#pragma once
// Ref<T>: the way to hold on to an object or component that something else may remove.
// It reads as absent once the target is removed, also from a static slot that outlived its
// scene; it never dangles.
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Assign(p); }
  Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) {
    if (life_) ++life_->refs;
  }
  Ref(Ref&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)), life_(std::exchange(o.life_, nullptr)) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Assign(o.Get());
  }
  ~Ref() { LifeBlock::Release(life_); }
  Ref& operator=(const Ref& o) {
    if (this != &o) {
      if (o.life_) ++o.life_->refs;
      LifeBlock::Release(life_);
      ptr_ = o.ptr_;
      life_ = o.life_;
    }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      LifeBlock::Release(life_);
      ptr_ = std::exchange(o.ptr_, nullptr);
      life_ = std::exchange(o.life_, nullptr);
    }
    return *this;
  }
  Ref& operator=(T* p) {
    LifeBlock::Release(life_);
    ptr_ = nullptr;
    life_ = nullptr;
    Assign(p);
    return *this;
  }

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  void Assign(T* p) {
    if (!p) return;
    ptr_ = p;
    life_ = static_cast<const Object*>(p)->Life();
    ++life_->refs;
  }
  T* ptr_ = nullptr;
  LifeBlock* life_ = nullptr;
};
