// Measuring: fills the width, height and ascent cache of every character.
#include <algorithm>

#include "platform/base/cp1252.h"
#include "platform/base/units.h"
#include "richtext/core/layout.h"

namespace velmora::richtext {

namespace {
constexpr uint32_t kMetricStyles = kStyleBold | kStyleItalic | kStyleSuperscript | kStyleSubscript;
}

// Text marked hidden takes no room unless showHidden is set; the other four kinds take none only
// when their hide option is on.
bool TextLayout::takesNoRoom(const TAttr& a) const {
  const uint32_t s = a.style;
  return ((s & kStyleInsertPoint) && m_options.hideInsertPoints) || ((s & kStyleAutoText) && m_options.hideAutoText) ||
         ((s & kStyleDoubleUnderline) && m_options.hideHyperlinks) ||
         ((s & kStyleProtected) && m_options.hideProtected) || ((s & kStyleHidden) && !m_options.showHidden);
}

void TextLayout::measureChar(TChar c, TAttr& a, const FontMetrics& font) const {
  // Zeroed metrics make the character add nothing to a line's width, and setLineMetrics skips it
  // for height.
  if (takesNoRoom(a)) {
    a.width = a.height = a.ascent = 0;
    return;
  }
  const bool objectChar = (a.style & kStyleObject) && (c == kObjectByTag || c == kObjectBySerial);
  // A character is an object only with the object style, an object code and a lookup set;
  // otherwise `found` stays false and it is measured as text.
  const ObjectExtent obj = objectChar && m_objects ? m_objects(c, a.number) : ObjectExtent{};
  int width, height, ascent;
  if (obj.found) {
    width = pixelsX(obj.widthTwips);
    height = pixelsY(obj.heightTwips);
    switch (obj.verticalMode) {
      case 1: ascent = height - 2; break;
      case 2: ascent = font.ascent; break;
      case 3: ascent = height / 2; break;
      // Mode 0 stands the object on the baseline and adds the font's descent below it, e.g. 720
      // twips: ascent 48 px, height 52 with a descent of 4; objectDrawHeight takes that descent
      // off again.
      default:
        ascent = height;
        height += font.descent();
        break;
    }
  } else {
    // A tab is measured as a blank until lineEnd gives it its advance; a character outside the
    // code page becomes '?', which otherWidth measures when it is set.
    const unsigned char byte = base::unicodeToCp1252(c == '\t' ? ' ' : c);
    width = byte == '?' && c != '?' && font.otherWidth ? font.otherWidth(c) : font.widths[byte];
    height = font.height;
    ascent = font.ascent;
  }
  // A lower bound of 1 keeps every visible character apart from the zero metrics that mark one
  // taking no room.
  a.width = static_cast<int16_t>(std::clamp(width, 1, 32767));
  a.height = static_cast<int16_t>(std::clamp(height, 1, 32767));
  a.ascent = static_cast<int16_t>(std::clamp(ascent, 1, 32767));
}

int TextLayout::objectDrawHeight(TChar code, const TAttr& a) const {
  const ObjectExtent obj = m_objects ? m_objects(code, a.number) : ObjectExtent{};
  return obj.found && obj.verticalMode == 0 ? std::min(a.ascent, a.height) : a.height;
}

void TextLayout::measureParagraph(TParagraph& par) {
  if (!(par.layoutState & kLayoutMeasure)) return;
  const FontMetrics* font = nullptr;
  FontKey key;
  for (TLine* line = par.firstLine.get(); line; line = line->next.get()) {
    // Lines of plain memory format get attributes so that they can be laid out.
    if (!line->attrs) {
      line->reallocate(line->capacity, true);
      std::fill_n(line->attrs, line->capacity, TAttr{});
    }
    for (int i = 0; i < line->length; ++i) {
      TAttr& a = line->attrs[i];
      const int points = a.size ? a.size : 10;
      const uint32_t style = a.style & kMetricStyles;
      const std::string& name = a.font < kFontCount ? m_header.fonts[a.font].name : m_header.fonts[0].name;
      // Metrics are fetched again only when name, size or metric style differ from the previous
      // character's.
      if (!font || key.points != points || key.style != style || key.name != name) {
        key = FontKey{name, points, style};
        font = &m_measurer.metrics(key);
      }
      measureChar(line->text[i], a, *font);
    }
  }
  // Clearing the measure bit and setting repaint leaves the paragraph for formatDocument to lay
  // out.
  par.layoutState = static_cast<uint8_t>((par.layoutState & ~kLayoutMeasure) | kLayoutRepaint);
  // An empty paragraph takes its height from the end of this one.
  if (TParagraph* next = par.next.get();
      next && next->firstLine && !next->firstLine->next && next->firstLine->length == 0)
    next->markChanged();
}

}  // namespace velmora::richtext
