/*
 * Runs the opening scene as two timed sequences. Start launches the first, which leads through the
 * pages for 11 seconds and ends with page 3 up. Ok launches the second, which gives the loading
 * indicator 3 seconds before the menu loads.
 */
#include "frontend/Splash.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/device/Device.h"
#include "platform/device/GameSettings.h"
#include "frontend/SceneLists.h"

REFLECT(Splash, Behaviour) {
  c.Field("pnls", &Splash::pnls);
  c.Handler("Ok", &Splash::Ok);
  c.Handler("PPC", &Splash::PPC);
  c.Sequence("Splash_Handl", &Splash::Splash_Handl);
  c.Sequence("Help_ToLoad", &Splash::Help_ToLoad);
}

void Splash::Page(int index, bool on) { SetEntryActive(pnls, index, on, "Splash", "pnls"); }

void Splash::Start() { StartSequence(Splash_Handl()); }

Sequence Splash::Splash_Handl() {
  Page(0, true);
  co_await WaitSeconds{2};
  Page(1, true);  // page 0 stays up underneath
  co_await WaitSeconds{6};
  // Page 0 has been up all along, so both must go before page 2 appears.
  Page(1, false);
  Page(0, false);
  Page(2, true);
  co_await WaitSeconds{3};
  Page(2, false);
  Page(3, true);  // the confirmation page waits for Ok
}

void Splash::Ok() {
  // Page 3 is not switched off here; the indicator comes on in addition to it.
  Page(4, true);
  StartSequence(Help_ToLoad());
}

Sequence Splash::Help_ToLoad() {
  co_await WaitSeconds{3};
  SceneManager::LoadScene("MainMenu");
}

void Splash::PPC() { Device::OpenURL(GameSettings::Links().privacyPolicy); }
