/*
 * Keeps one ring of copies per template identity. CreatePool must have filled a ring before Reuse
 * can take from it, and Update switches off the copies the camera has left behind along z.
 */
#include "frontend/PoolManager.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"

REFLECT(PoolManager, Behaviour) { c.State("cam", &PoolManager::cam); }

namespace {
Camera* MainCamera() {
  GameObject* o = GameObject::FindWithTag("MainCamera");
  return o ? o->GetComponent<Camera>() : nullptr;
}
}  // namespace

void PoolManager::Start() { cam = MainCamera(); }

void PoolManager::Update() {
  if (!cam) return;
  const float behind = cam->transform()->position().z;
  // A copy at z 10 is switched off once the camera is beyond z 35.
  for (auto& [key, queue] : pool)
    for (const Ref<GameObject>& copy : queue.copies)
      if (copy && copy->transform()->position().z + 25 < behind) copy->SetActive(false);
}

void PoolManager::CreatePool(const Template& gameObj, int numberOfObj) {
  auto [it, fresh] = pool.try_emplace(gameObj.GetInstanceID());
  if (!fresh) return;
  for (int i = 0; i < numberOfObj; ++i) {
    GameObject* copy = gameObj.Instantiate();
    // A failed copy is left out, so a pool can hold fewer than asked for; the rotation uses the
    // real count.
    if (!copy) continue;
    copy->SetActive(false);
    it->second.copies.emplace_back(copy);
  }
}

GameObject* PoolManager::TakeNext(int64_t key) {
  auto it = pool.find(key);
  if (it == pool.end() || it->second.copies.empty()) {
    Log::WarnOnce("PoolManager.Reuse " + std::to_string(key),
                  "PoolManager: no copies of template " + std::to_string(key) + " to reuse");
    return nullptr;
  }
  Queue& q = it->second;
  GameObject* copy = q.copies[q.head].Get();
  // With 3 copies the head goes 0, 1, 2, 0. It moves on even when the copy is gone, so a removed
  // one costs a single turn and does not block the ring.
  q.head = (q.head + 1) % q.copies.size();
  return copy;  // nullptr once something else removed the copy
}

void PoolManager::Reuse(int64_t gameObjKey, Vector3 position, Quaternion orientation) {
  if (GameObject* copy = TakeNext(gameObjKey)) {
    copy->SetActive(true);
    copy->transform()->SetPositionAndRotation(position, orientation);
  }
}

// The copy keeps the position and rotation it had last.
void PoolManager::Reuse(int64_t gameObjKey) {
  if (GameObject* copy = TakeNext(gameObjKey)) copy->SetActive(true);
}

const std::vector<Ref<GameObject>>* PoolManager::Copies(int64_t gameObjKey) const {
  auto it = pool.find(gameObjKey);
  return it == pool.end() ? nullptr : &it->second.copies;
}
