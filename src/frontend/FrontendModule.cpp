#include "frontend/FrontendModule.h"

#include "frontend/LevelSelection.h"
#include "frontend/VehicleSelection.h"
#include "platform/core/ProcessValues.h"

void RegisterFrontend(World&) {
  ProcessValues::Register("LevelSelection.LevelNo", LevelSelection::LevelNo);
  ProcessValues::Register("VehicleSelection._index", VehicleSelection::_index);
}
