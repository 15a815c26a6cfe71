#pragma once
// The scene's object pool: a fixed number of copies of each template made up front, handed
// out in strict rotation, and switched off once they fall 25 units behind the camera.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSlot.h"

class Camera;
class GameObject;
class Template;

class PoolManager : public Behaviour {
  COMPONENT(PoolManager)
 public:
  // Filled when the pool is created, so every behaviour of the scene finds it at its start.
  static inline WorldSlot<PoolManager> Instance;
  Ref<Camera> cam;  // the camera tagged "MainCamera"

  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override;

  // Makes `numberOfObj` switched-off copies of the template, once: a template that already
  // has a pool keeps it as it is.
  void CreatePool(const Template& gameObj, int numberOfObj);
  // Switches on the next copy of the template with identity `gameObjKey`, places it, and
  // sends it to the back of the rotation.
  void Reuse(int64_t gameObjKey, Vector3 position, Quaternion orientation);
  void Reuse(int64_t gameObjKey);
  // The copies of a template in the order they were made; nullptr when it has no pool.
  const std::vector<Ref<GameObject>>* Copies(int64_t gameObjKey) const;

 private:
  // A first-in-first-out queue that never moves its entries: the head walks round.
  struct Queue {
    std::vector<Ref<GameObject>> copies;
    size_t head = 0;
  };
  GameObject* TakeNext(int64_t key);

  std::map<int64_t, Queue> pool;  // by template identity
};
