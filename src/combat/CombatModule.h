#pragma once
class World;

// Registers weapons, enemies and radar in a new world.
void RegisterCombat(World& world);
