#include "platform/kits/HudMarker.h"

#include "platform/core/GameObject.h"

REFLECT(HudMarker, Behaviour) {}
