#pragma once
class World;

// Registers physics: bodies and colliders in a new world.
void RegisterPhysics(World& world);
