/*
 * Registers the fields shared by drawn widgets and looks up the rectangle afresh on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

REFLECT_ABSTRACT(Graphic, Behaviour) {
  c.Field("color", &Graphic::color);
  c.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }
