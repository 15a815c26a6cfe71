// The on-foot fight: every death starts a count check; the one that sees the 4th kill ends it.
#include "mission/GameManger.h"

namespace {
constexpr int32_t kKillsToWin = 4;
}

Sequence GameManger::Pnl() {
  co_await WaitFrame{};
  // Exactly four: two deaths in one frame that jump from 3 to 5 win nothing.
  if (COUNT != kKillsToWin) co_return;
  fightWon_ = true;
  Switch(Aassets, 3, false, "Aassets");
  co_await WaitSeconds{0.5};
  Switch(juui, false, "juui");
  co_await WaitSeconds{2};
  Switch(Vectory, true, "Vectory");
  Switch(JUPARYI, true, "JUPARYI");
  COUNT = 0;
  co_await WaitSeconds{3};
  Complete();
  Switch(Vectory, false, "Vectory");
  Switch(JUPARYI, false, "JUPARYI");
  SwitchAll(enimi, false);
}

void GameManger::COMPLET_COUNT() { StartSequence(Pnl()); }

void GameManger::PlayerDown() {
  if (!fightWon_) Fail();
}
