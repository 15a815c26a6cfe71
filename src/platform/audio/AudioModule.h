#pragma once
class World;

// Registers sound: its component types and the sound library in a new world.
void RegisterAudio(World& world);
