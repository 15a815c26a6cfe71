#pragma once
class World;

// Registers the widgets in a new world.
void RegisterUi(World& world);
