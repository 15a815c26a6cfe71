/*
 * Ties an enemy's death to the kill count of the level's manager. Die books the removal first, so
 * the enemy still goes when no manager has started and the kill cannot be counted.
 */
#include "mission/Enamy.h"

#include "mission/GameManger.h"
#include "frontend/SceneLists.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
constexpr float kRemoveAfter = 2;
}

REFLECT(Enamy, Behaviour) {
  c.Handler("Die", &Enamy::Die);
  c.Handler("Help", &Enamy::Help);
}

void Enamy::Start() { instance = this; }

void Enamy::Die() {
  // Help is called by its registered name, so this text must match the handler in REFLECT.
  Invoke("Help", kRemoveAfter);
  GameManger* manager = GameManger::instance.Get();
  if (!manager) {
    Log::WarnOnce("Enamy.manager", "Enamy: no game manager has started; the kill of \"" +
                                       gameObject()->name + "\" is not counted");
    return;
  }
  manager->COUNT = Mathf::AddCapped(manager->COUNT, 1);
  // On the manager: the enemy's removal must not end the count.
  manager->StartSequence(manager->Pnl());
}

void Enamy::Help() { GameObject::Destroy(gameObject()); }
