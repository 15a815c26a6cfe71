#pragma once
// The overlay's ammunition read-outs, written without allocating once the text has grown.
#include <cstdint>

#include "platform/core/MathTypes.h"

class Text;

namespace AmmoText {
// The machine-gun (true) or missile read-out of the overlay; nullptr (logged once) when the
// scene has no overlay or the overlay lacks it.
Text* Of(bool machineGun);
void Show(Text* text, int32_t count);
void Paint(Text* text, Color colour);
}  // namespace AmmoText
