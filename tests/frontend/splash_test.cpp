/*
 * Runs the splash sequence on a small test scene and samples which of its five pages are on at
 * chosen game times. Shown gives one digit per page, so "11000" means that pages 0 and 1 are on.
 * Each test calls Build first, because it also registers the menu scene that Ok loads later.
 */
#include "FrontendFixture.h"
#include "frontend/Splash.h"
#include "platform/device/GameSettings.h"

namespace {
class SplashTest : public FrontendTest {
 protected:
  void Build() {
    rt().RegisterScene("MainMenu", [](const std::string&, Scene&) { return true; });
    Load("Splash", [this] {
      // The host starts inactive so that pnls is filled before Splash becomes active.
      GameObject* host = Obj("Splash", nullptr, false);
      pages = Objs("Page", 5, nullptr, false);
      splash = host->AddComponent<Splash>();
      splash->pnls = pages;
      host->SetActive(true);
    });
  }
  std::vector<Ref<GameObject>> pages;
  Splash* splash = nullptr;
};

TEST_F(SplashTest, PagesFollowTheTimelineAndPageZeroStaysUnderPageOne) {
  Build();
  const double start = Time::time() + 1.0 / 60;  // the sequence starts in the first frame
  // The samples lie 0.05 s either side of the changes at 2, 8 and 11 s, so a frame of rounding
  // cannot flip a result.
  const struct {
    double at;
    const char* shown;
  } timeline[] = {{0.0, "10000"}, {1.95, "10000"}, {2.05, "11000"}, {7.95, "11000"},
                  {8.05, "00100"}, {10.95, "00100"}, {11.05, "00010"}, {20.0, "00010"}};
  for (const auto& step : timeline) {
    while (Time::time() < start + step.at) Frames(1);
    EXPECT_EQ(Shown(pages), step.shown) << "at " << step.at << " s";
  }
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");  // waits for the player
}

TEST_F(SplashTest, OkShowsTheLoadingPageAtOnceAndLoadsTheMenuThreeSecondsLater) {
  Build();
  RunFor(11.1);
  splash->Ok();
  EXPECT_EQ(Shown(pages), "00011");
  const double pressed = Time::time();
  while (Time::time() < pressed + 2.95) Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
  RunFor(0.1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(SplashTest, PrivacyOpensThePrivacyPage) {
  Build();
  splash->PPC();
  EXPECT_EQ(Log::Count("open URL (headless): " + GameSettings::Links().privacyPolicy), 1);
}
}  // namespace
