#pragma once
// TextMeasurer: how layout learns the size of characters without knowing any
// font technology. The Qt layer measures with real fonts; tests use
// FixedWidthMeasurer so that expected line breaks can be worked out by hand.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/units.h"

namespace velmora::richtext {

// A font as layout asks for it: the font table entry's name, a size in points
// (never 0: callers replace 0 by 10) and the style bits of TAttr that change
// metrics (bold, italic, superscript, subscript).
struct FontKey {
  std::string name;
  int points = 10;
  uint32_t style = 0;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

// Metrics of one font at the measurer's resolution, in pixels.
struct FontMetrics {
  std::array<int16_t, 256> widths{};  // advance of each cp1252 byte
  // Advance of a character code page 1252 does not hold (drawn from whichever
  // font has it); without one such characters measure as '?'.
  std::function<int16_t(char32_t)> otherWidth;
  int16_t height = 16;
  int16_t ascent = 14;
  int16_t descent() const { return static_cast<int16_t>(height - ascent); }
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // The metrics of a font. The reference stays valid until the measurer is
  // destroyed or its resolution changes; implementations cache per key.
  virtual const FontMetrics& metrics(const FontKey& key) = 0;
  // Pixels per inch horizontally and vertically that the metrics are for.
  virtual int resolutionX() const = 0;
  virtual int resolutionY() const = 0;

  // Twips to device pixels at this resolution and back, rounded as MulDiv rounds.
  base::Pixels pixelsX(base::Twips t) const { return base::toPixels(t, resolutionX()); }
  base::Pixels pixelsY(base::Twips t) const { return base::toPixels(t, resolutionY()); }
  base::Twips twipsX(base::Pixels p) const { return base::toTwips(p, resolutionX()); }
  base::Twips twipsY(base::Pixels p) const { return base::toTwips(p, resolutionY()); }
};

// Every character is `width` pixels wide, every font `height` high with the
// given ascent, whatever its size and style: widths become simple arithmetic.
class FixedWidthMeasurer : public TextMeasurer {
 public:
  explicit FixedWidthMeasurer(int width = 10, int height = 16, int ascent = 12, int resolution = 96)
      : m_resolution(resolution) {
    m_metrics.widths.fill(static_cast<int16_t>(width));
    m_metrics.height = static_cast<int16_t>(height);
    m_metrics.ascent = static_cast<int16_t>(ascent);
  }
  const FontMetrics& metrics(const FontKey&) override { return m_metrics; }
  int resolutionX() const override { return m_resolution; }
  int resolutionY() const override { return m_resolution; }
  void setCharWidth(unsigned char c, int width) { m_metrics.widths[c] = static_cast<int16_t>(width); }

 private:
  FontMetrics m_metrics;
  int m_resolution;
};

}  // namespace velmora::richtext
