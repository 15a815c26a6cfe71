/*
 * Sets the clock's scale; negative, NaN and infinite input becomes 0.
 */
#include "platform/core/Time.h"

#include <cmath>

void Time::SetTimeScale(float s) { S().timeScale = std::isfinite(s) && s > 0.0f ? s : 0.0f; }
