/*
 * Reads a font file, packs the glyphs of kRanges into one bitmap, then measures and wraps text by
 * their advances. Bake must succeed before Find, Width or LineEnd, because glyphs_ starts empty;
 * it replaces the stored atlas only after its failure checks, so a failed bake leaves the old one.
 * The order of kRanges ties packing to lookup.
 */
#include "platform/render/FontAtlas.h"

#include <stb_truetype.h>

#include <cstdio>
#include <memory>

#include "platform/ui/Utf8.h"

namespace {
struct Range {
  char32_t first;
  int count;
};
// Latin-1, Latin Extended-A, dashes, quotes and the like, the euro sign; U+FFFD last.
constexpr Range kRanges[] = {{0x20, 0x5F}, {0xA0, 0x60}, {0x100, 0x80}, {0x2010, 0x18}, {0x20AC, 1}, {0xFFFD, 1}};

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.insert(out.end(), buf, buf + n);
  // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
  return !std::ferror(f.get());
}
}  // namespace

bool FontAtlas::Bake(const std::string& fontFile, std::string& error) {
  std::vector<unsigned char> ttf;
  if (!ReadFile(fontFile, ttf) || ttf.empty()) {
    error = fontFile + ": cannot be read";
    return false;
  }
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    error = fontFile + ": not a TrueType font";
    return false;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize, 0);
  std::vector<stbtt_packedchar> packed;
  // Sized in full first, because ranges keeps pointers into packed that later growth would leave
  // dangling.
  for (const Range& r : kRanges) packed.resize(packed.size() + static_cast<size_t>(r.count));
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, pixels.data(), kSize, kSize, kSize, 1, nullptr)) {
    error = "font atlas: cannot start packing";
    return false;
  }
  stbtt_PackSetOversampling(&pc, 2, 1);
  std::vector<stbtt_pack_range> ranges;
  size_t at = 0;
  for (const Range& r : kRanges) {
    ranges.push_back({kBakedPixels, static_cast<int>(r.first), nullptr, r.count, packed.data() + at, 0, 0});
    at += static_cast<size_t>(r.count);
  }
  // A glyph that does not fit keeps an empty box: text still lays out, that letter is blank.
  stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  stbtt_PackEnd(&pc);

  glyphs_.clear();
  // stb measures y downward from the baseline, so the two edges swap and change sign: yoff -30 and
  // yoff2 5 become y0 -5 and y1 30.
  for (const stbtt_packedchar& p : packed)
    glyphs_.push_back({p.x0 / float(kSize), p.y0 / float(kSize), p.x1 / float(kSize), p.y1 / float(kSize),
                       p.xoff, -p.yoff2, p.xoff2, -p.yoff, p.xadvance});
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
  ascent_ = static_cast<float>(ascent) * scale;
  // descent is normally negative in stb, so subtracting it adds the depth below the baseline.
  lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
  pixels_ = std::move(pixels);
  return true;
}

const Glyph& FontAtlas::Find(char32_t c) const {
  size_t base = 0;
  for (const Range& r : kRanges) {
    // U+00E9 lies 73 past 0xA0, after the 95 glyphs of the first range: index 168.
    if (c >= r.first && c < r.first + static_cast<char32_t>(r.count)) return glyphs_[base + (c - r.first)];
    base += static_cast<size_t>(r.count);
  }
  return glyphs_.back();  // U+FFFD
}

float FontAtlas::Width(std::string_view text) const {
  float w = 0;
  for (size_t i = 0; i < text.size();) w += Find(NextCodepoint(text, i)).advance;
  return w;
}

size_t FontAtlas::LineEnd(std::string_view text, size_t start, float maxWidth, size_t& next) const {
  float width = 0;
  size_t lastSpace = std::string_view::npos;
  for (size_t i = start; i < text.size();) {
    const size_t here = i;
    const char32_t c = NextCodepoint(text, i);
    if (c == '\n') {
      next = i;
      return here;
    }
    if (c == ' ') lastSpace = here;
    width += Find(c).advance;
    // Spaces may hang past the limit, and the first character never breaks, so next always gets
    // past start. With advances of 10 and maxWidth 35, "ab cde" ends at 2 and resumes at 3.
    if (width > maxWidth && c != ' ' && here > start) {
      if (lastSpace != std::string_view::npos) {
        next = lastSpace + 1;
        return lastSpace;
      }
      next = here;
      return here;
    }
  }
  next = text.size();
  return text.size();
}
