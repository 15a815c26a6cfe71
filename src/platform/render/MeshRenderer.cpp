/*
 * Registers the renderer's fields by name for reflection and turns a stored terrain sample into a
 * height.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

REFLECT(MeshRenderer, Component) {
  c.Field("enabled", &MeshRenderer::enabled);
  c.Field("castShadows", &MeshRenderer::castShadows);
  c.Field("mesh", &MeshRenderer::mesh);
  c.Field("model", &MeshRenderer::model);
  c.Field("color", &MeshRenderer::color);
  c.Field("emission", &MeshRenderer::emission);
  c.Field("material", &MeshRenderer::material);
  c.Field("terrainSize", &MeshRenderer::terrainSize);
  c.Field("heightfieldResolution", &MeshRenderer::heightfieldResolution);
  c.Field("heights", &MeshRenderer::heights);
}

float MeshRenderer::HeightAt(int ix, int iz) const {
  const int n = heightfieldResolution;
  // A resolution of 3 needs exactly 9 samples; with 8, every lookup gives 0 rather than reading
  // past the end.
  if (n < 1 || heights.size() != static_cast<size_t>(n) * static_cast<size_t>(n)) return 0.0f;
  if (ix < 0 || iz < 0 || ix >= n || iz >= n) return 0.0f;
  // With n = 3, sample (1, 2) is element 2 * 3 + 1 = 7; a stored 1.4 counts as 1.
  return Mathf::Clamp01(heights[static_cast<size_t>(iz) * n + ix]) * terrainSize.y;
}
