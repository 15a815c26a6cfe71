/*
 * Turns a quality choice into renderer settings. Choose settles on a preset from the command line,
 * the player's option or the kind of rasteriser, and Of expands it into numbers; Parse and
 * FromProbe derive a preset from text or a measured frame time.
 */
#include "platform/render/RenderQuality.h"

RenderQuality RenderQuality::Of(QualityPreset p) {
  switch (p) {
    // Values fill the struct's fields in declaration order, so reordering those changes the
    // presets.
    case QualityPreset::Low: return {0, 900, 0.35f, 0, false, 0.5f};
    case QualityPreset::Medium: return {1024, 1600, 0.7f, 2, false, 1};
    case QualityPreset::High: break;
  }
  return {2048, 2400, 1, 4, false, 1};
}

QualityPreset RenderQuality::Choose(std::optional<QualityPreset> asked, QualityLevel option, bool softwareRaster) {
  if (asked) return *asked;
  switch (option) {
    case QualityLevel::Low: return QualityPreset::Low;
    case QualityLevel::Medium: return QualityPreset::Medium;
    case QualityLevel::High: return QualityPreset::High;
    case QualityLevel::Auto: break;
  }
  return softwareRaster ? QualityPreset::Low : QualityPreset::High;
}

std::optional<QualityPreset> RenderQuality::Parse(std::string_view name) {
  if (name == "low") return QualityPreset::Low;
  if (name == "medium") return QualityPreset::Medium;
  if (name == "high") return QualityPreset::High;
  return std::nullopt;
}

QualityPreset RenderQuality::FromProbe(double msPerFrame, bool softwareRaster) {
  // Written as a negation so that NaN is caught too.
  if (!(msPerFrame > 0)) return QualityPreset::Low;
  if (msPerFrame <= kProbeHighMs) return QualityPreset::High;
  // A 20 ms frame gives medium on a graphics card but low on a software rasteriser.
  if (msPerFrame <= kProbeMediumMs && !softwareRaster) return QualityPreset::Medium;
  return QualityPreset::Low;
}
