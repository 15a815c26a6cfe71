/*
 * Times a fixed scene at the high preset and stores the resulting choice in the player's settings.
 * The early returns come before anything is changed, and the renderer gets its former quality back
 * before the choice is made.
 */
#include "QualityProbe.h"

#include <chrono>
#include <cstdio>

#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {
constexpr const char* kProbeScene = "QualityProbe";
constexpr int kWarmUp = 2;   // shaders compiled, meshes uploaded
constexpr int kTimed = 6;
constexpr double kMaxSeconds = 2;  // a very slow machine stops early: its answer is plain

// Never yields Auto, so a saved choice keeps later starts from measuring again.
QualityLevel Level(QualityPreset p) {
  switch (p) {
    case QualityPreset::Low: return QualityLevel::Low;
    case QualityPreset::Medium: return QualityLevel::Medium;
    case QualityPreset::High: break;
  }
  return QualityLevel::High;
}
}  // namespace

bool ChooseQualityByProbe(Platform& platform, Window& window) {
  Renderer* renderer = platform.renderer();
  if (!renderer || !renderer->ok() || PlayerSettings::Current().display.quality != QualityLevel::Auto) return false;
  if (!platform.runtime().LoadSceneNow(kProbeScene)) return false;
  const RenderQuality kept = renderer->quality();
  renderer->SetQuality(RenderQuality::Of(QualityPreset::High));
  using Clock = std::chrono::steady_clock;
  // The time limit counts from here, warm-up included; the average counts from timedFrom.
  const Clock::time_point start = Clock::now();
  Clock::time_point timedFrom = start;
  int timed = 0;
  for (int i = 0; i < kWarmUp + kTimed; ++i) {
    if (i == kWarmUp) timedFrom = Clock::now();
    platform.runtime().Frame(1.0 / 60.0);
    window.Present();  // waits for the frame before: the time is the drawing's, not the queueing's
    if (i >= kWarmUp) ++timed;
    // At 300 ms a frame this stops after the seventh frame, at 2.1 s, with five frames timed.
    if (std::chrono::duration<double>(Clock::now() - start).count() > kMaxSeconds) break;
  }
  const double ms = timed > 0 ? std::chrono::duration<double, std::milli>(Clock::now() - timedFrom).count() / timed : 0;
  renderer->SetQuality(kept);
  const QualityPreset chosen = RenderQuality::FromProbe(ms, renderer->softwareRaster());
  // Changes a copy of the current settings, so the player's other options are saved unaltered.
  SettingsValues v = PlayerSettings::Current();
  v.display.quality = Level(chosen);
  PlayerSettings::Set(v);
  PlayerSettings::Save();
  // Indexed by the preset's numeric value, so the names must follow the enumerators' order.
  static const char* const kNames[] = {"low", "medium", "high"};
  char line[96];
  std::snprintf(line, sizeof line, "quality: the probe view took %.1f ms a frame at high; chose %s", ms,
                kNames[static_cast<int>(chosen)]);
  Log::Debug(line);
  return true;
}
