#include "frontend/VehicleSelection.h"

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"

[[maybe_unused]] static const bool indexRegistered =
    ProcessValues::Register("VehicleSelection._index", &VehicleSelection::_index);

REFLECT(VehicleSelection, Behaviour) {}
