#include "Modules.h"

#include "frontend/FrontendModule.h"

void RegisterModules(World& world) { RegisterFrontend(world); }
