#pragma once
class World;

// Registers helicopter flight and cockpit in a new world.
void RegisterFlight(World& world);
