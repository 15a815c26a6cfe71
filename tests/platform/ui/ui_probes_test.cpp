// Reflection blocks of the test probes (one definition for every UI test).
#include "UiFixture.h"
#include "TestTypes.h"

REFLECT(UiProbe, Behaviour) {
  c.Field("label", &UiProbe::label);
  c.Handler("Hit", &UiProbe::Hit);
  c.Handler("Down", &UiProbe::Down);
  c.Handler("Up", &UiProbe::Up);
  c.Handler("Changed", &UiProbe::Changed);
}
TEST_TYPE(UiProbe);
REFLECT(PointerProbe, Behaviour) { c.Field("label", &PointerProbe::label); }
TEST_TYPE(PointerProbe);
