#include "platform/render/RenderQuality.h"

RenderQuality RenderQuality::Of(QualityPreset p) {
  switch (p) {
    case QualityPreset::Low: return {0, 900, 0.35f, 0, false, 0.5f};
    case QualityPreset::Medium: return {1024, 1600, 0.7f, 0, true, 0.75f};
    case QualityPreset::High: break;
  }
  // Multisampled, the world is drawn at the screen's size; smoothed instead (a software
  // rasteriser), at a little less.
  return {2048, 2400, 1, 4, false, 0.85f};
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

QualityPreset RenderQuality::FromProbe(double msPerFrame) {
  if (!(msPerFrame > 0)) return QualityPreset::Low;
  if (msPerFrame <= kProbeHighMs) return QualityPreset::High;
  if (msPerFrame <= kProbeMediumMs) return QualityPreset::Medium;
  return QualityPreset::Low;
}
