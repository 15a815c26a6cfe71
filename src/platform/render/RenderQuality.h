#pragma once
// How much the renderer does per frame: shadow map size, how far things are drawn, how many
// particles, anti-aliasing (multisampling where the driver has it, else a smoothing pass) and
// how many pixels the world is drawn in.
#include <optional>
#include <string_view>

#include "platform/data/PlayerSettings.h"

enum class QualityPreset { Low, Medium, High };

struct RenderQuality {
  int shadowSize = 2048;      // 0: no shadows; a software rasteriser draws 3/4 as many a side
  float drawDistance = 2400;  // metres; farther objects are not drawn
  float particles = 1;        // share of each burst drawn
  int msaaSamples = 4;        // 0 or 1: none. A driver without it smooths instead; a software
                              // rasteriser neither (it would pay for every sample, and the
                              // smoothing pass costs it a third of a frame): it draws at full size
  bool fxaa = false;          // a smoothing pass
  float renderScale = 1;      // the world drawn at this share of the screen's width and height,
                              // then stretched over it (the overlay is always sharp); not
                              // with multisampling

  static RenderQuality Of(QualityPreset p);
  static std::optional<QualityPreset> Parse(std::string_view name);  // "low", "medium", "high"
  // The preset to draw with: the command line's, else the player's option, else low on a
  // software rasteriser (where only low holds 60 frames a second on two cores) and high elsewhere.
  static QualityPreset Choose(std::optional<QualityPreset> asked, QualityLevel option, bool softwareRaster);
  // The preset for a machine that drew the probe view at the high preset in `msPerFrame`:
  // high when that leaves room within a 60 Hz frame, medium (about half the cost) when half
  // of it would, else low. On a software rasteriser medium costs nearly what high does (both
  // draw every pixel): high or low. A time that is not a positive number says nothing: low.
  static QualityPreset FromProbe(double msPerFrame, bool softwareRaster = false);
  static constexpr double kProbeHighMs = 14, kProbeMediumMs = 28;
};
