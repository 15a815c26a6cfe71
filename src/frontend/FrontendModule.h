#pragma once
class World;

// Registers the front end's component types and its selection values in a new world.
void RegisterFrontend(World& world);
