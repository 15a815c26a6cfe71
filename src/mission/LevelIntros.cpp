// The intro of each level: its cutscene for a fixed time, then the helicopter phase.
#include "frontend/SavedKeys.h"
#include "mission/GameManger.h"
#include "platform/prefs/PlayerPrefs.h"

struct GameManger::IntroPlan {
  int cutscene;       // Cut_Seen index
  double seconds;     // how long it plays
  bool silenceMusic;  // music off for the cutscene, back to the saved level after
  int showWith;       // Aassets shown with the cutscene and hidden after it, or -1
  int showAfter;      // Aassets shown when the helicopter phase begins, or -1
};

namespace {
constexpr int kNone = -1;
}

Sequence GameManger::L_1() { return Intro({0, 15, false, 0, 1}); }
Sequence GameManger::L_2() { return Intro({1, 22, true, kNone, kNone}); }
Sequence GameManger::L_3() { return Intro({3, 22, true, kNone, 4}); }
Sequence GameManger::L_4() { return Intro({4, 15.22, false, kNone, kNone}); }
Sequence GameManger::L_5() { return Intro({6, 6.42, false, kNone, kNone}); }

Sequence GameManger::Intro(IntroPlan plan) {
  if (plan.silenceMusic) SetMusicVolume(0);
  co_await WaitFrame{};
  Switch(Cut_Seen, plan.cutscene, true, "Cut_Seen");
  if (plan.showWith != kNone) Switch(Aassets, plan.showWith, true, "Aassets");
  co_await WaitSeconds{plan.seconds};
  Switch(Cut_Seen, plan.cutscene, false, "Cut_Seen");
  if (plan.showWith != kNone) Switch(Aassets, plan.showWith, false, "Aassets");
  if (plan.showAfter != kNone) Switch(Aassets, plan.showAfter, true, "Aassets");
  Switch(Hele, true, "Hele");
  if (plan.silenceMusic) SetMusicVolume(PlayerPrefs::GetFloat(SavedKeys::BGM));
}
