#pragma once
// A font baked once into a single-channel atlas: Latin-1, Latin Extended-A, punctuation, and U+FFFD
// for anything else. The atlas also holds a block of solid texels, so flat rectangles and
// text draw with one texture.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;     // atlas coordinates, v down
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;     // box from the pen at baked size, y up
  float advance = 0;
};

class FontAtlas {
 public:
  static constexpr int kSize = 1024;
  static constexpr float kBakedPixels = 48;

  // False with a reason when the font cannot be read or baked.
  bool Bake(const std::string& fontFile, std::string& error);
  bool baked() const { return !pixels_.empty(); }

  const std::vector<uint8_t>& pixels() const { return pixels_; }  // kSize × kSize
  const Glyph& Find(char32_t c) const;
  // Distance between baselines and the baseline's depth below the top of a line, at baked size.
  float lineHeight() const { return lineHeight_; }
  float ascent() const { return ascent_; }

  // Width of `text` at baked size (no line breaks inside).
  float Width(std::string_view text) const;
  // The next line of `text` from `start` when lines may be `maxWidth` wide at baked size
  // (breaking at spaces where it can, inside a word only when the word alone is too wide;
  // '\n' always breaks). Returns the end of the line; `next` is where the following one starts.
  size_t LineEnd(std::string_view text, size_t start, float maxWidth, size_t& next) const;

 private:
  std::vector<uint8_t> pixels_;
  std::vector<Glyph> glyphs_;        // by index of kRanges
  float lineHeight_ = 0, ascent_ = 0;
};
