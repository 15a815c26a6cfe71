/*
 * Exposes the image's settings by name, passing the fill amount through a setter that clamps it to
 * 0..1.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"

REFLECT(Image, Graphic) {
  c.Field("sprite", &Image::sprite);
  c.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
  c.Field("uvCenter", &Image::uvCenter);
  c.Field("uvSize", &Image::uvSize);
  c.Field("uvAngle", &Image::uvAngle);
}

void Image::SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
