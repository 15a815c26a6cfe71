#pragma once
// Component types a test or benchmark defines for itself (probes, gadgets). They are not part
// of any module, so the program lists them here and its start-up adds them to every world
// after the modules' own:
//
//   REFLECT(ScriptProbe, Behaviour) { ... }
//   TEST_TYPE(ScriptProbe);
//
//   World::SetStartUp(RegisterModulesAndTestTypes);
#include <vector>

#include "Modules.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

inline std::vector<const TypeInfo& (*)()>& TestTypes() {
  static std::vector<const TypeInfo& (*)()> types;
  return types;
}

#define TEST_TYPE(T) \
  [[maybe_unused]] static const bool testType_##T = (TestTypes().push_back(&T::StaticType), true)

inline void RegisterModulesAndTestTypes(World& world) {
  RegisterModules(world);
  for (auto type : TestTypes()) world.types().Add(type());
}
