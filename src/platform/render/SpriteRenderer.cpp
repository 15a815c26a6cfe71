/*
 * Registers the component's three fields with reflection, under the names of their members.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"

REFLECT(SpriteRenderer, Component) {
  c.Field("enabled", &SpriteRenderer::enabled);
  c.Field("sprite", &SpriteRenderer::sprite);
  c.Field("color", &SpriteRenderer::color);
}
