/*
 * Reads an icon's look into a plain value, writes such a value back onto an icon, and supplies a
 * fixed look for each target kind. Reading and writing cover the same three properties, so a look
 * captured before repainting can later be restored in full.
 */
#include "combat/RadarMarks.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

RadarMark RadarMark::Of(const GameObject& icon) {
  RadarMark m;
  // An icon without an Image or a RectTransform leaves that part of the mark at its default.
  if (const Image* image = icon.GetComponent<Image>()) m.color = image->color;
  if (const RectTransform* rect = icon.GetComponent<RectTransform>()) m.size = rect->sizeDelta();
  m.turn = icon.transform()->localEulerAngles().z;
  return m;
}

void RadarMark::ApplyTo(GameObject& icon) const {
  if (Image* image = icon.GetComponent<Image>()) image->color = color;
  if (RectTransform* rect = icon.GetComponent<RectTransform>()) rect->SetSizeDelta(size);
  icon.transform()->SetLocalRotation(Quaternion::Euler(0, 0, turn));
}

RadarMark RadarMarks::ColourBlindSafe(RadarTargetType type) {
  // Okabe-Ito colours; the shapes alone already tell every kind apart.
  switch (type) {
    case RadarTargetType::Enemy: return {Color(0.835f, 0.369f, 0.0f), {11, 11}, 45};            // diamond
    case RadarTargetType::Collactable_Gas: return {Color(0.0f, 0.620f, 0.451f), {5, 12}, 0};     // tall bar
    case RadarTargetType::Collactable_Ammo: return {Color(0.941f, 0.894f, 0.259f), {12, 5}, 0};  // wide bar
    case RadarTargetType::Building: return {Color(0.337f, 0.706f, 0.914f), {10, 10}, 0};         // big square
    case RadarTargetType::Rock: break;
  }
  // Rock arrives here through its break, as would a value outside the enum.
  return {Color(0.733f, 0.733f, 0.733f), {6, 6}, 0};  // small square
}
