#pragma once
// TAttr: the attribute record that every character of a document carries.

#include <cstdint>

#include "richtext/core/text_char.h"

namespace velmora::richtext {

// Style bits of TAttr::style.
inline constexpr uint32_t kStyleBold = 0x0001;
inline constexpr uint32_t kStyleItalic = 0x0002;
inline constexpr uint32_t kStyleUnderline = 0x0004;
inline constexpr uint32_t kStyleStrikeout = 0x0008;
inline constexpr uint32_t kStyleDoubleUnderline = 0x0010;  // shown with the hyperlink style
inline constexpr uint32_t kStyleSuperscript = 0x0040;
inline constexpr uint32_t kStyleSubscript = 0x0080;
inline constexpr uint32_t kStyleHidden = 0x0100;
inline constexpr uint32_t kStyleProtected = 0x0200;
inline constexpr uint32_t kStyleRtfCode = 0x0400;   // stored verbatim, written unescaped
inline constexpr uint32_t kStyleFootnote = 0x0800;  // footnote reference mark
inline constexpr uint32_t kStyleInsertPoint = 0x1000;
inline constexpr uint32_t kStyleAutoText = 0x2000;
inline constexpr uint32_t kStyleObject = 0x4000;  // stands for object `number`
// Marks of the formatter; never written.
inline constexpr uint32_t kStyleFormatterMarks = 0x70000;
inline constexpr uint32_t kStyleSplitMark = 0x20000;
// The bits that belong to the text (everything but the formatter's marks).
inline constexpr uint32_t kStyleWritten = 0xFFFF;

// Character codes that stand for objects (with kStyleObject): code 1 names the
// object by its tag number, code 2 by its serial number.
inline constexpr TChar kObjectByTag = 1;
inline constexpr TChar kObjectBySerial = 2;

struct TAttr {
  int16_t width = 0;   // advance in pixels, filled by layout (0 until measured)
  int16_t height = 0;  // line height of the character in pixels
  int16_t ascent = 0;
  uint8_t font = 0;       // index into the header's font table (0..98)
  uint8_t foreIndex = 0;  // index into the header's colour table
  uint32_t style = 0;
  uint8_t size = 0;       // points; 0 means 10
  uint8_t backIndex = 0;  // index into the header's colour table; 0 none
  uint16_t number = 0;    // object, footnote or insertion point the character stands for

  uint8_t textColour() const { return foreIndex; }
  uint8_t backColour() const { return backIndex; }
  void setTextColour(uint8_t c) { foreIndex = c; }
  void setBackColour(uint8_t c) { backIndex = c; }
  // Same look when written: font, size, colours and the written style bits.
  bool sameFormat(const TAttr& o) const {
    return font == o.font && size == o.size && foreIndex == o.foreIndex && backIndex == o.backIndex &&
           (style & kStyleWritten) == (o.style & kStyleWritten);
  }
};
// One record per character: the colour bytes sit in what was padding.
static_assert(sizeof(TAttr) == 16);

}  // namespace velmora::richtext
