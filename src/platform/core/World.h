#pragma once
// The runtime context: everything one run of the game owns that outlives a scene. Time, the
// screen size, the registries (types, script actions, process values), the game's static slots
// and the state of each service (input, saved data, sound, ...) live here, and the game's
// static entry points (Time, Input, PlayerPrefs, Screen, GameManger::instance, ...) read the
// current world. A new world starts from nothing: time 0, slots empty, values 0.
//
// Creating a world makes it the current one; destroying it brings back the one that was
// current before (so a test's world and a Platform's world inside it nest).
//
// A module keeps its per-world state in a part, made on first use and destroyed with the
// world, so the core needs to know nothing about it:
//
//   struct InputState { std::bitset<kKeyCount> keys; ... };
//   World::Current().Part<InputState>().keys
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/core/TimeState.h"

class Runtime;
class TypeRegistry;

class World {
 public:
  // Runs the start-up function (SetStartUp) first, which registers every module's types
  // and values; a fault there (two types of one name) throws and no world is made.
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The world the static entry points read; there must be one (the executable, every test
  // and every benchmark make theirs).
  static World& Current() {
    if (!current_) NoWorld();
    return *current_;
  }
  static World* CurrentOrNull() { return current_; }
  // Set once by the program, before its first world.
  static void SetStartUp(void (*registerModules)(World&)) { startUp_ = registerModules; }

  TimeState time;
  int screenWidth = 1920;
  int screenHeight = 1080;
  Runtime* runtime = nullptr;  // the frame loop of this world, once one is made
  int64_t lastObjectId = 0;    // objects are numbered per world, so a run's ids never depend on another
  TypeRegistry& types();

  template <typename T>
  T& Part() {
    const size_t id = PartId<T>();
    if (id >= parts_.size()) parts_.resize(id + 1);
    if (!parts_[id]) {
      parts_[id] = std::make_unique<PartOf<T>>();
      made_.push_back(id);
    }
    return static_cast<PartOf<T>&>(*parts_[id]).value;
  }

  // The service of type T this world runs (audio, tweens, ...); nullptr when none.
  template <typename T>
  T*& Service() {
    return Part<ServiceOf<T>>().service;
  }

  // Storage behind WorldSlot and WorldValue (WorldSlot.h), by the number each was given.
  template <typename T>
  T& Value(int id) {
    auto& cells = Part<std::deque<T>>();  // a deque: growing it moves no cell
    if (static_cast<size_t>(id) >= cells.size()) cells.resize(static_cast<size_t>(id) + 1);
    return cells[static_cast<size_t>(id)];
  }
  static int NewSlotId();
  static int NewValueId();

 private:
  struct PartBase {
    virtual ~PartBase() = default;
  };
  template <typename T>
  struct PartOf final : PartBase {
    T value{};
  };
  template <typename T>
  struct ServiceOf {
    T* service = nullptr;
  };
  static size_t NewPartId();
  template <typename T>
  static size_t PartId() {
    static const size_t id = NewPartId();
    return id;
  }
  [[noreturn]] static void NoWorld();
  void Clear();

  static inline World* current_ = nullptr;
  static inline void (*startUp_)(World&) = nullptr;
  World* previous_ = nullptr;
  std::vector<std::unique_ptr<PartBase>> parts_;
  std::vector<size_t> made_;  // parts in the order made; they go in reverse
};
