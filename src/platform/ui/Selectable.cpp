/*
 * Exposes the interactable flag to reflection and looks up the widget's RectTransform on each
 * call.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

REFLECT_ABSTRACT(Selectable, Behaviour) { c.Field("interactable", &Selectable::interactable); }

RectTransform* Selectable::rectTransform() const { return RectTransform::Of(gameObject()); }
