// The benchmarks run in one world made for the program; a benchmark that makes a Platform
// runs in the platform's own world while it lives.
#include <benchmark/benchmark.h>

#include "TestTypes.h"
#include "platform/core/World.h"

int main(int argc, char** argv) {
  World::SetStartUp(RegisterModulesAndTestTypes);
  World world;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
