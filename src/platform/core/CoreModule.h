#pragma once
class World;

// Registers the core's component types in a new world.
void RegisterCore(World& world);
