// Saved data: in-memory reads and writes (touched every frame by menus and the profile screen),
// and the end-of-frame flush of the two texts the profile screen writes while typing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "frontend/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {
namespace fs = std::filesystem;

// A store holding what a player who has played a while has saved.
void Fill(PrefsStore& s) {
  s.SetFloat(SavedKeys::volum, 1.0f);
  s.SetFloat(SavedKeys::BGM, 0.5f);
  s.SetInt(SavedKeys::Profile, 1);
  s.SetString(SavedKeys::Name, "Player One");
  s.SetString(SavedKeys::AGE, "27");
  s.SetInt(SavedKeys::PIc, 2);
  s.SetInt(SavedKeys::Flag, 5);
  s.SetInt(SavedKeys::Coin, 4000);
  s.SetInt(SavedKeys::TotalCoins, 1200);
  for (int k = 0; k < 5; ++k) s.SetInt(SavedKeys::Level(k), 1);
  for (int k = 0; k < 8; ++k) s.SetInt(SavedKeys::Vehicle(k), k < 3);
  s.Flush();
}

void BM_GetInt(benchmark::State& state) {
  PrefsStore s;
  Fill(s);
  for (auto _ : state) benchmark::DoNotOptimize(s.GetInt(SavedKeys::Coin));
}
BENCHMARK(BM_GetInt);

void BM_GetIntNumbered(benchmark::State& state) {
  PrefsStore s;
  Fill(s);
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.GetInt(SavedKeys::Level(k)));
    k = (k + 1) & 7;
  }
}
BENCHMARK(BM_GetIntNumbered);

void BM_GetString(benchmark::State& state) {
  PrefsStore s;
  Fill(s);
  for (auto _ : state) benchmark::DoNotOptimize(s.GetString(SavedKeys::Name).size());
}
BENCHMARK(BM_GetString);

void BM_HasKeyAbsent(benchmark::State& state) {
  PrefsStore s;
  Fill(s);
  for (auto _ : state) benchmark::DoNotOptimize(s.Has("Pic"));
}
BENCHMARK(BM_HasKeyAbsent);

void BM_SetIntUnchanged(benchmark::State& state) {
  PrefsStore s;
  Fill(s);
  for (auto _ : state) s.SetInt(SavedKeys::Coin, 4000);
  if (s.pending() != 0) state.SkipWithError("unchanged write marked a value");
}
BENCHMARK(BM_SetIntUnchanged);

void BM_SetStringUnchanged(benchmark::State& state) {
  PrefsStore s;
  Fill(s);
  const std::string name = "Player One";  // the input field's text, as the profile writes it
  for (auto _ : state) s.SetString(SavedKeys::Name, name);
  if (s.pending() != 0) state.SkipWithError("unchanged write marked a value");
}
BENCHMARK(BM_SetStringUnchanged);

// What one frame of typing on the profile screen costs the main thread: both texts changed,
// one transaction on disk.
void BM_FrameFlushTwoTexts(benchmark::State& state) {
  Log::SetEcho(false);
  std::string dir = (fs::temp_directory_path() / "rotorhawk-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temp dir");
    return;
  }
  {
    PrefsStore s;
    s.Open(dir);
    if (!s.persistent()) state.SkipWithError("store not on disk");
    Fill(s);
    const std::string names[2] = {"Player On", "Player One"};
    const std::string ages[2] = {"2", "27"};
    int i = 0;
    for (auto _ : state) {
      s.SetString(SavedKeys::Name, names[i]);
      s.SetString(SavedKeys::AGE, ages[i]);
      if (!s.Flush()) state.SkipWithError("flush failed");
      i ^= 1;
    }
    state.counters["commits"] = static_cast<double>(s.commits());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_FrameFlushTwoTexts)->Unit(benchmark::kMicrosecond);
}  // namespace

