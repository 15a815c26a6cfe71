// The pieces an explosion throws: they fly out and up, come to rest near where they started,
// shrink away by the end, and are worked out without the game's random generator.
#include "combat/ExplosionDebris.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Random.h"

namespace {
TEST_F(CoreTest, DebrisFliesOutRestsNearTheStartAndShrinksAwayWithoutTheGamesRandomNumbers) {
  Random::Seed(5);
  const float expected = Random::Value();
  Random::Seed(5);

  GameObject* boom = GameObject::Create("Boom");
  boom->transform()->SetPosition({10, 2, 0});
  auto* debris = boom->AddComponent<ExplosionDebris>();
  Frames(1);
  ASSERT_EQ(boom->transform()->children().size(), static_cast<size_t>(debris->count));
  const Vector3 from{10, 2, 0};
  float farthest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    for (Transform* piece : boom->transform()->children()) {
      EXPECT_GE(piece->position().y, from.y - debris->floor - 1e-3f) << "never below its rest";
      farthest = std::max(farthest, Vector3::Distance(piece->position(), from));
    }
    Frames(1);
  }
  EXPECT_GT(farthest, 3) << "thrown out";
  EXPECT_LT(farthest, debris->speed * debris->lifetime) << "no faster than its speed";
  // Every piece apart from the others: no two share a way.
  const auto& pieces = boom->transform()->children();
  for (size_t i = 1; i < pieces.size(); ++i)
    EXPECT_GT(Vector3::Distance(pieces[i]->position(), pieces[0]->position()), 0.01f);

  const ExplosionDebris::Pose late = debris->PieceAt(0, 7, from, debris->lifetime * 0.999f);
  EXPECT_LT(late.scale, 0.01f) << "shrunk away at the end";
  EXPECT_NEAR(late.position.y, from.y - debris->floor, 1e-3f) << "at rest";
  RunFor(debris->lifetime);
  for (Transform* piece : pieces) EXPECT_FALSE(piece->gameObject()->activeSelf());
  EXPECT_EQ(Random::Value(), expected) << "the game's generator was not drawn from";
}
}  // namespace
