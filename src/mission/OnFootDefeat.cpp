/*
 * Passes the player's death on to the running manager; without one, nothing happens.
 */
#include "mission/OnFootDefeat.h"

#include "mission/GameManger.h"

REFLECT(OnFootDefeat, Behaviour) { c.Handler("Down", &OnFootDefeat::Down); }

void OnFootDefeat::Down() {
  GameManger* manager = GameManger::Running("OnFootDefeat");
  if (manager && !manager->fightWon()) manager->Fail();
}
