#pragma once
class World;

// Registers cameras, meshes, sprites and particles in a new world.
void RegisterRender(World& world);
