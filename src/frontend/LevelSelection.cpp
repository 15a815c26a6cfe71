#include "frontend/LevelSelection.h"

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"

[[maybe_unused]] static const bool levelNoRegistered =
    ProcessValues::Register("LevelSelection.LevelNo", &LevelSelection::LevelNo);

REFLECT(LevelSelection, Behaviour) {}
