#pragma once
class World;

// Registers the mission flow in a new world.
void RegisterMission(World& world);
