/*
 * Each frame the target's forward and right axes are measured against world up, giving pitch and
 * roll in degrees. Pitch fills one label and slides the scale, while roll fills the other and
 * turns the bar. Without a target, Update leaves the overlay as it last stood.
 */
#include "flight/GyroscopeViewController.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

REFLECT(GyroscopeViewController, Behaviour) {
  c.Field("TargetPlayer", &GyroscopeViewController::TargetPlayer);
  c.Required("VerticalAngle", &GyroscopeViewController::VerticalAngle);
  c.Required("HorisontalAngle", &GyroscopeViewController::HorisontalAngle);
  c.Required("Vertical", &GyroscopeViewController::Vertical);
  c.Required("Horisontal", &GyroscopeViewController::Horisontal);
}

namespace {
// Whole degrees, truncated toward zero, and an asterisk; written in place (every frame).
void ShowDegrees(const Ref<Text>& label, float degrees) {
  if (!label) return;
  char buf[16];
  const double whole = std::trunc(static_cast<double>(degrees));
  // Angles here lie within [-90, 90]; anything else (never expected) shows as 0.
  const int value = std::fabs(whole) <= 360 ? static_cast<int>(whole) : 0;
  // One byte of the buffer is held back from to_chars, so the asterisk has room.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
  *end++ = '*';
  label->text.assign(buf, end);
}
}  // namespace

void GyroscopeViewController::Update() {
  Transform* target = TargetPlayer.Get();
  if (!target) return;
  // Angle runs from 0 to 180, so level flight gives 90 - 90 = 0 and a nose pointing straight up
  // gives -90: climbing reads negative.
  const float pitch = Vector3::Angle(target->forward(), Vector3::Up()) - 90;
  if (Vertical) {
    Vector3 bar = Horisontal ? Horisontal->transform()->localPosition() : Vector3{};
    // The scale moves 1.5 units per degree, so a pitch of -20 puts it at -30.
    Vertical->transform()->SetLocalPosition({bar.x, 1.5f * pitch, bar.z});
  }
  ShowDegrees(VerticalAngle, pitch);
  const float roll = Vector3::Angle(target->right(), Vector3::Up()) - 90;
  if (Horisontal) Horisontal->transform()->SetLocalRotation(Quaternion::AngleAxis(-roll, {0, 0, 1}));
  ShowDegrees(HorisontalAngle, roll);
}
