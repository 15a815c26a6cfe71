#pragma once
// Every module's register function, run by each new world (World::SetStartUp). The program,
// the tests and the benchmarks all start with World::SetStartUp(RegisterModules).
class World;

void RegisterModules(World& world);
