// Every test case runs in a world of its own, made before its fixture and ended after it, so
// nothing one case leaves behind (time, saved values, slots, selection values) reaches the next.
#include <memory>

#include <gtest/gtest.h>

#include "TestTypes.h"
#include "platform/core/World.h"

namespace {
class WorldPerTest : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { world_ = std::make_unique<World>(); }
  void OnTestEnd(const testing::TestInfo&) override { world_.reset(); }

 private:
  std::unique_ptr<World> world_;
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  World::SetStartUp(RegisterModulesAndTestTypes);
  testing::UnitTest::GetInstance()->listeners().Append(new WorldPerTest);
  return RUN_ALL_TESTS();
}
