#pragma once
// Static slots and values of the game that belong to the current world, used as the plain
// statics they replace:
//
//   static inline WorldSlot<GameManger> instance;   // instance = this; instance.Get(); instance->
//   static inline WorldValue<int32_t> LevelNo;      // LevelNo = 2; int32_t k = LevelNo;
//
// A slot reads as empty, and a value as 0, in a new world.
#include "platform/core/Ref.h"
#include "platform/core/World.h"

template <typename T>
class WorldSlot {
 public:
  WorldSlot() : id_(World::NewSlotId()) {}
  WorldSlot(const WorldSlot&) = delete;
  WorldSlot& operator=(const WorldSlot&) = delete;

  T* Get() const { return static_cast<T*>(Cell().Get()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  operator Ref<T>() const { return Ref<T>(Get()); }
  WorldSlot& operator=(T* p) {
    Cell() = static_cast<Object*>(p);
    return *this;
  }
  WorldSlot& operator=(const Ref<T>& r) { return *this = r.Get(); }

 private:
  Ref<Object>& Cell() const { return World::Current().Value<Ref<Object>>(id_); }
  const int id_;
};

template <typename T>
class WorldValue {
 public:
  WorldValue() : id_(World::NewValueId()) {}
  WorldValue(const WorldValue&) = delete;

  T& Get() const { return World::Current().Value<T>(id_); }
  operator T() const { return Get(); }
  WorldValue& operator=(const T& v) {
    Get() = v;
    return *this;
  }

 private:
  const int id_;
};
