// One frame of the profile screen and two profile cards: the screen writes the two fields and
// reads the avatar and flag every frame, each card reads three keys. Idle, while typing, and
// as a whole frame of the runtime with only these on the scene.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/Profile.h"
#include "frontend/SavedKeys.h"
#include "frontend/get_data.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
namespace fs = std::filesystem;

struct ProfileScene {
  ProfileScene() {
    std::string t = (fs::temp_directory_path() / "rotorhawk-bench-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    dir = t;
    Log::SetEcho(false);
    PlatformConfig c;
    c.dataDir = dir.string();
    platform.reset();  // its world ends before the next one begins
    platform = std::make_unique<Platform>(c);
    Runtime& rt = platform->runtime();
    rt.RegisterScene("Profile", [](const std::string&, Scene&) { return true; });
    rt.LoadSceneNow("Profile");
    PlayerPrefs::SetString(SavedKeys::Name, "Player One");
    PlayerPrefs::SetString(SavedKeys::AGE, "27");
    PlayerPrefs::SetInt(SavedKeys::PIc, 2);
    PlayerPrefs::SetInt(SavedKeys::Flag, 5);

    GameObject* screen = GameObject::Create("ProfilePanel");
    screen->SetActive(false);
    profile = screen->AddComponent<Profile>();
    for (int i = 0; i < 4; ++i) profile->picCharacter.emplace_back(GameObject::Create("Avatar", screen->transform()));
    for (int i = 0; i < 6; ++i) profile->flagCountry.emplace_back(GameObject::Create("Flag", screen->transform()));
    name = GameObject::Create("Name", screen->transform())->AddComponent<InputField>();
    age = GameObject::Create("Age", screen->transform())->AddComponent<InputField>();
    profile->Name = name;
    profile->AGE = age;
    for (int i = 0; i < 2; ++i) {
      GameObject* host = GameObject::Create("Card" + std::to_string(i));
      host->SetActive(false);
      get_data* card = host->AddComponent<get_data>();
      for (int k = 0; k < 4; ++k) card->Pic.emplace_back(GameObject::Create("Pic", host->transform()));
      card->Name = GameObject::Create("Name", host->transform())->AddComponent<Text>();
      card->Age = GameObject::Create("Age", host->transform())->AddComponent<Text>();
      card->age_ok = i == 0;
      host->SetActive(true);
      cards[i] = card;
    }
    screen->SetActive(true);
    rt.Frame(1.0 / 60);  // starts: the fields take the stored name and age
  }
  ~ProfileScene() {
    platform.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Hooks() {
    profile->Update();
    cards[0]->Update();
    cards[1]->Update();
  }

  fs::path dir;
  std::unique_ptr<Platform> platform;
  Profile* profile = nullptr;
  get_data* cards[2] = {};
  InputField* name = nullptr;
  InputField* age = nullptr;
};

void BM_ProfileScreenAndTwoCards(benchmark::State& state) {
  ProfileScene s;
  for (auto _ : state) s.Hooks();
}
BENCHMARK(BM_ProfileScreenAndTwoCards);

// Every frame a different name: both fields stored, and the cards copy the new name.
void BM_ProfileScreenAndTwoCardsWhileTyping(benchmark::State& state) {
  ProfileScene s;
  const std::string names[2] = {"Player On", "Player One"};
  int i = 0;
  for (auto _ : state) {
    s.name->SetText(names[i ^= 1]);
    s.Hooks();
  }
}
BENCHMARK(BM_ProfileScreenAndTwoCardsWhileTyping);

// A whole frame of the runtime holding only the screen and the cards, saved-data flush included.
void BM_ProfileSceneRuntimeFrame(benchmark::State& state) {
  ProfileScene s;
  Runtime& rt = s.platform->runtime();
  for (auto _ : state) rt.Frame(1.0 / 60);
}
BENCHMARK(BM_ProfileSceneRuntimeFrame);
}  // namespace

