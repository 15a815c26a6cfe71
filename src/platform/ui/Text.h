/*
 * Holds a string with its font size and alignment as plain fields.
 */
#pragma once
// A text widget.
#include <string>

#include "platform/core/Reflection.h"
#include "platform/ui/Graphic.h"

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// The numbers must match the enumerators' order, which runs row by row: LowerCenter is 2 * 3 + 1 =
// 7.
ENUM_INFO(TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
          {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6},
          {"LowerCenter", 7}, {"LowerRight", 8})

class Text final : public Graphic {
  COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
};
