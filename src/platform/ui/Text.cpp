/*
 * Exposes the text, font size and alignment to reflection by name.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"

REFLECT(Text, Graphic) {
  c.Field("text", &Text::text);
  c.Field("fontSize", &Text::fontSize);
  c.Field("alignment", &Text::alignment);
}
