#pragma once
class World;

// Registers the kits: navigation, health, HUD markers in a new world.
void RegisterKits(World& world);
