#pragma once
// Where water lies: a scene's water is a list of its surfaces, each a plane (ten units across
// on its own axes) or the top of a box.
#include <optional>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class MeshRenderer;

// The height of the highest water surface over the ground point `ground` among the active ones
// that cover it there at or above the ground; none where the ground is dry.
std::optional<float> WaterSurfaceOver(const std::vector<Ref<MeshRenderer>>& water, Vector3 ground);
