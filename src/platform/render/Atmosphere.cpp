/*
 * Turns an Atmosphere's few settings into the full set of light and sky values in a Look. look()
 * picks a preset by time of day, aims the sun by heading, and lets cloud cover and visibility
 * override the preset. Plain() builds the same structure without a component or preset.
 */
#include "platform/render/Atmosphere.h"

#include "platform/core/GameObject.h"

REFLECT(Atmosphere, Component) {
  c.Field("timeOfDay", &Atmosphere::timeOfDay);
  c.Field("sunHeading", &Atmosphere::sunHeading);
  c.Field("cloudCover", &Atmosphere::cloudCover);
  c.Field("visibility", &Atmosphere::visibility);
}

namespace {
struct Preset {
  float sunHeight;  // degrees above the horizon
  Color sun, top, horizon, ground, ambientSky, ambientGround;
  float clouds, visibility;
};
// Colours as they appear on screen; the renderer lights in linear light.
constexpr Preset kPresets[] = {
    // noon: high white sun, deep blue overhead, pale haze
    {58, {1.0f, 0.97f, 0.90f, 2.3f}, {0.25f, 0.50f, 0.85f, 1}, {0.70f, 0.82f, 0.93f, 1}, {0.45f, 0.50f, 0.42f, 1},
     {0.55f, 0.68f, 0.90f, 1}, {0.42f, 0.38f, 0.30f, 1}, 0.35f, 1500},
    // dawn: low rose sun, cool sky
    {24, {1.0f, 0.78f, 0.60f, 2.4f}, {0.32f, 0.46f, 0.74f, 1}, {0.96f, 0.76f, 0.64f, 1}, {0.42f, 0.38f, 0.40f, 1},
     {0.62f, 0.66f, 0.84f, 1}, {0.50f, 0.42f, 0.36f, 1}, 0.3f, 1400},
    // dusk: low orange sun, violet overhead
    {18, {1.0f, 0.66f, 0.38f, 2.6f}, {0.24f, 0.28f, 0.56f, 1}, {0.96f, 0.62f, 0.40f, 1}, {0.32f, 0.26f, 0.28f, 1},
     {0.60f, 0.56f, 0.76f, 1}, {0.50f, 0.38f, 0.30f, 1}, 0.4f, 1500},
    // overcast: diffuse grey light, short sight
    {45, {0.9f, 0.92f, 0.95f, 1.1f}, {0.55f, 0.60f, 0.66f, 1}, {0.74f, 0.77f, 0.80f, 1}, {0.42f, 0.44f, 0.42f, 1},
     {0.72f, 0.75f, 0.80f, 1}, {0.45f, 0.45f, 0.42f, 1}, 0.85f, 1000},
};
}  // namespace

Atmosphere::Look Atmosphere::look() const {
  const int i = static_cast<int>(timeOfDay);
  // The enum value is the index, so the table must keep the order of TimeOfDay; a value outside 0
  // to 3 falls back to noon.
  const Preset& p = kPresets[i >= 0 && i < 4 ? i : 0];
  const float h = p.sunHeight * Mathf::Deg2Rad, a = sunHeading * Mathf::Deg2Rad;
  Look l;
  // Heading 0 puts the sun toward +z and 90 toward +x. Noon at the default heading of 35 gives
  // about (0.30, 0.85, 0.43).
  l.sunDirection = Vector3{std::cos(h) * std::sin(a), std::sin(h), std::cos(h) * std::cos(a)}.Normalized();
  l.sunColor = p.sun;
  l.skyTop = p.top;
  l.skyHorizon = p.horizon;
  l.ground = p.ground;
  l.ambientSky = p.ambientSky;
  l.ambientGround = p.ambientGround;
  // Zero is a real setting here, a clear sky; only a negative value takes the preset's clouds.
  l.cloudCover = cloudCover >= 0 ? Mathf::Clamp01(cloudCover) : p.clouds;
  // Here zero does mean the preset, so look() never returns a visibility of 0. Plain() does, to
  // say there is no haze.
  l.visibility = visibility > 0 ? visibility : p.visibility;
  return l;
}

Atmosphere::Look Atmosphere::Plain(Color sky, Vector3 towardLight) {
  Look l;
  // Kept as passed, without normalising, unlike the direction look() returns.
  l.sunDirection = towardLight;
  l.sunColor = {1, 1, 1, 0.9f};
  l.skyTop = l.skyHorizon = l.ground = sky;
  l.ambientSky = {0.55f, 0.55f, 0.6f, 1};
  l.ambientGround = {0.35f, 0.33f, 0.3f, 1};
  l.cloudCover = 0;
  l.visibility = 0;
  return l;
}
