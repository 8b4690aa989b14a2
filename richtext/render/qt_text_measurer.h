#pragma once
// QtTextMeasurer: the TextMeasurer over real fonts. Fonts are found by name
// through fontconfig; a font is sized in pixels for the measurer's
// resolution, so the same code measures for the screen (at any zoom) and for
// a printer. Superscript and subscript use two thirds of the size.

#include <QFont>
#include <string>
#include <unordered_map>

#include "platform/base/cp1252.h"
#include "richtext/core/text_measurer.h"

namespace velmora::richtext {

// The character that shows a character of the text: itself, except in symbol
// fonts, which hold the codes 0x80-0x9F of code page 1252 themselves (Qt
// reaches their glyphs through the code). `hasGlyph(c)` tells whether the
// font has c.
template <class HasGlyph>
char32_t shownCharacter(char32_t c, const HasGlyph& hasGlyph) {
  if (c < 0x100) return c;
  const unsigned char byte = base::unicodeToCp1252(c);
  if (byte >= 0x80 && byte < 0xA0 && !hasGlyph(c) && hasGlyph(char32_t{byte})) return byte;
  return c;
}

class QtTextMeasurer : public TextMeasurer {
 public:
  explicit QtTextMeasurer(int resolutionX = 96, int resolutionY = 96);

  const FontMetrics& metrics(const FontKey& key) override;
  int resolutionX() const override { return m_resX; }
  int resolutionY() const override { return m_resY; }
  // Changing the resolution forgets every cached font.
  void setResolution(int x, int y);

  // The QFont that paints text measured with `key` (size in pixels).
  QFont font(const FontKey& key) const;
  // Pixel size of a font of `points` (superscript and subscript smaller).
  int pixelSize(int points, uint32_t style) const;

 private:
  static std::string cacheKey(const FontKey& key);

  int m_resX, m_resY;
  std::unordered_map<std::string, FontMetrics> m_cache;
  mutable std::unordered_map<std::string, QFont> m_fonts;
};

}  // namespace velmora::richtext
