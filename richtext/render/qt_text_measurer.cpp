/*
 * Measures text for layout with Qt fonts sized in pixels for the measurer's resolution. font() and
 * metrics() use the same key of name, points and style in separate caches, which setResolution
 * empties because pixel sizes depend on resolution. metrics() fills a width table indexed by code
 * page 1252 byte and measures any other character on first request.
 */
#include "richtext/render/qt_text_measurer.h"

#include <QFontMetricsF>
#include <cmath>
#include <memory>

#include "platform/base/cp1252.h"
#include "platform/base/units.h"
#include "richtext/core/attr.h"

namespace velmora::richtext {

QtTextMeasurer::QtTextMeasurer(int resolutionX, int resolutionY) : m_resX(resolutionX), m_resY(resolutionY) {}

void QtTextMeasurer::setResolution(int x, int y) {
  // An unchanged resolution keeps both caches.
  if (x == m_resX && y == m_resY) return;
  m_resX = x;
  m_resY = y;
  m_cache.clear();
  m_fonts.clear();
}

std::string QtTextMeasurer::cacheKey(const FontKey& key) {
  // The '\0' separators keep a name ending in digits from merging with the size, so "A1" at 2
  // points differs from "A" at 12.
  return key.name + '\0' + std::to_string(key.points) + '\0' + std::to_string(key.style);
}

int QtTextMeasurer::pixelSize(int points, uint32_t style) const {
  // 12 points at 96 pixels per inch gives 16 pixels, and superscript gives 16 * 2 / 3 = 10; the
  // minimum keeps tiny sizes at one pixel.
  int pixels = base::mulDiv(points, m_resY, 72);
  if (style & (kStyleSuperscript | kStyleSubscript)) pixels = pixels * 2 / 3;
  return std::max(1, pixels);
}

QFont QtTextMeasurer::font(const FontKey& key) const {
  const std::string k = cacheKey(key);
  auto it = m_fonts.find(k);
  if (it != m_fonts.end()) return it->second;
  QFont f(QString::fromStdString(base::cp1252ToUtf8(key.name)));
  f.setPixelSize(pixelSize(key.points, key.style));
  f.setBold(key.style & kStyleBold);
  f.setItalic(key.style & kStyleItalic);
  // Widths are fixed by layout; glyphs must not be nudged by hinting.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  // m_fonts is mutable so that the const font() can still cache.
  return m_fonts.emplace(k, f).first->second;
}

const FontMetrics& QtTextMeasurer::metrics(const FontKey& key) {
  const std::string k = cacheKey(key);
  auto it = m_cache.find(k);
  if (it != m_cache.end()) return it->second;
  const QFontMetricsF fm(font(key));
  FontMetrics m;
  const auto hasGlyph = [&fm](char32_t c) { return fm.inFontUcs4(c); };
  for (int b = 0; b < 256; ++b) {
    const char32_t u = shownCharacter(base::cp1252ToUnicode(static_cast<unsigned char>(b)), hasGlyph);
    // Bytes below 32 are control codes and take no width.
    m.widths[b] = b < 32 ? 0 : static_cast<int16_t>(std::lround(fm.horizontalAdvance(QString::fromUcs4(&u, 1))));
  }
  // Qt measures a character the font lacks in the font it falls back to, the
  // one painting takes, so caret and glyphs agree; each is measured once.
  m.otherWidth = [fm, known = std::make_shared<std::unordered_map<char32_t, int16_t>>()](char32_t c) {
    // The map sits behind a shared_ptr captured by value, so every copy of otherWidth shares one
    // cache.
    auto [it, isNew] = known->try_emplace(c, 0);
    if (isNew) it->second = static_cast<int16_t>(std::lround(fm.horizontalAdvance(QString::fromUcs4(&c, 1))));
    return it->second;
  };
  m.ascent = static_cast<int16_t>(std::ceil(fm.ascent()));
  // Ascent and descent are each rounded up, so the height covers both whole.
  m.height = static_cast<int16_t>(m.ascent + std::ceil(fm.descent()));
  return m_cache.emplace(k, m).first->second;
}

}  // namespace velmora::richtext
