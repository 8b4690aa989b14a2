#pragma once
// QtTextMeasurer: the TextMeasurer over real fonts. Fonts are found by name
// through fontconfig; a font is sized in pixels for the measurer's
// resolution, so the same code measures for the screen (at any zoom) and for
// a printer. Superscript and subscript use two thirds of the size.

#include <QFont>
#include <string>
#include <unordered_map>

#include "richtext/core/text_measurer.h"

namespace velmora::richtext {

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
