#pragma once
// Breakable scenery that a hit knocks loose: its body falls under gravity, is blown away from
// the hit and is gone 10 seconds later.
#include "platform/core/MathTypes.h"

class GameObject;

namespace Breakables {
// Nothing happens to an object without a Rigidbody of its own.
void KnockLoose(GameObject& object, Vector3 centre, float strength, float radius, float lift);
}
