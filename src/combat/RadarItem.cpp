/*
 * Registers itself in Start, by which time a radar's Awake can have set Instance.
 */
#include "combat/RadarItem.h"

#include "combat/RadarSystem.h"
#include "platform/core/GameObject.h"

REFLECT(RadarItem, Behaviour) { c.Field("TargetType", &RadarItem::TargetType); }

void RadarItem::Start() {
  if (RadarSystem* radar = RadarSystem::Instance.Get()) radar->AddTarget(this);
}
