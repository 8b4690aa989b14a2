#pragma once
// TLine and TParagraph: a document is a doubly linked list of paragraphs, each
// a chain of lines holding the text. Until the formatter lays a paragraph out,
// its lines are just consecutive pieces of its text; after layout each line is
// one display line (height, ascent, offset and widths are layout's fields).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "richtext/core/attr.h"
#include "richtext/core/text_char.h"

namespace velmora::richtext {

// TParagraph::flags
inline constexpr uint8_t kParPageBreak = 0x01;
inline constexpr uint8_t kParCellNotFirst = 0x02;
inline constexpr uint8_t kParRowContinues = 0x04;
inline constexpr uint8_t kParTableCell = 0x08;
inline constexpr uint8_t kParProtected = 0x10;
inline constexpr uint8_t kParKeepNext = 0x80;

// TParagraph::layoutState: every change sets both.
inline constexpr uint8_t kLayoutRepaint = 0x01;
inline constexpr uint8_t kLayoutMeasure = 0x02;

// TBorder::flags (byte 1)
inline constexpr uint8_t kBorderHas = 0x01;
inline constexpr uint8_t kBorderGroupEnds = 0x02;
inline constexpr uint8_t kBorderTop = 0x04;
inline constexpr uint8_t kBorderBottom = 0x08;
inline constexpr uint8_t kBorderLeft = 0x10;
inline constexpr uint8_t kBorderRight = 0x20;
inline constexpr uint8_t kBorderBox = 0x40;
inline constexpr uint8_t kBorderDouble = 0x80;
// TBorder::style (byte 2)
inline constexpr uint8_t kBorderDotted = 0x01;
inline constexpr uint8_t kBorderHairline = 0x02;
inline constexpr uint8_t kBorderBar = 0x04;
inline constexpr uint8_t kBorderTableLine = 0x40;
inline constexpr uint8_t kBorderThick = 0x10;  // drawn as a single line; other writers name it apart

struct TBorder {
  uint8_t flags = 0;
  uint8_t style = 0;
  uint8_t width = 0;          // points
  uint8_t colourSpacing = 0;  // low nibble colour index, high nibble spacing in mm
  uint8_t colourIndex = 0;    // the whole colour index, when it does not fit the nibble
  uint8_t widthExtra = 0;     // twips beyond whole points: other writers give widths in twips

  uint8_t colour() const { return colourIndex >= 16 ? colourIndex : colourSpacing & 0x0F; }
  uint8_t spacing() const { return colourSpacing >> 4; }
  void setColour(uint8_t c) {
    colourIndex = c;
    colourSpacing = static_cast<uint8_t>((colourSpacing & 0xF0) | (c & 0x0F));
  }
  // Line width in twentieths of a point.
  int widthTwips() const { return width * 20 + widthExtra; }
  void setSpacing(uint8_t mm) { colourSpacing = static_cast<uint8_t>((colourSpacing & 0x0F) | (mm << 4)); }
  bool hasBorder() const { return flags & kBorderHas; }
  friend bool operator==(const TBorder&, const TBorder&) = default;
};

struct TLine {
  uint16_t height = 0;
  uint16_t ascent = 0;
  int32_t offset = 0;  // pixel offset within the paragraph (layout)
  uint8_t flags = 0;   // 0x01 changed
  uint8_t selection = 0;
  TChar* text = nullptr;   // capacity characters; text[length] is NUL
  TAttr* attrs = nullptr;  // capacity records (valid up to length); null in plain memory format
  uint16_t capacity = 0;
  uint16_t length = 0;
  uint16_t usedWidth = 0;  // layout: used width and justification data
  uint16_t justifyCount = 0;
  uint16_t justifyExtra = 0;
  std::unique_ptr<TLine> next;
  TLine* prev = nullptr;

  // The attributes and then the text: first in the same allocation as the
  // line record (see create), in `storage` once the line has grown.
  std::unique_ptr<std::byte[]> storage;

  // A line of `capacity` places (at least 2) in one allocation with its buffers.
  static std::unique_ptr<TLine> create(int capacity, bool rich);
  int freePlaces() const { return capacity - 1 - length; }
  // Moves the line into a new block of `capacity` places (at least 2), keeping
  // as many characters as fit before the NUL; rich lines get attributes.
  void reallocate(int capacity, bool rich);
  ~TLine();  // frees the chain after it without recursion

  struct TrailingBytes {
    size_t count;
  };
  // Lines of the common reading size are recycled through a per-thread free
  // list: reading makes and frees them by the ten thousand.
  static void* operator new(size_t size, TrailingBytes extra);
  static void operator delete(void* p, TrailingBytes);
  static void operator delete(void* p);

 private:
  void useBlock(std::byte* block, int capacity, bool rich);
};

// The paragraph properties that RTF and the paragraph dialog set; TParagraph
// adds its text and list links.
struct TParFormat {
  int32_t firstIndent = 0;  // absolute twips from the left margin
  int32_t leftIndent = 0;
  int32_t rightIndent = 0;
  int32_t spaceBefore = 0;
  int32_t spaceAfter = 0;
  int32_t lineSpacing = 0;    // 0 automatic
  bool lineMultiple = false;  // lineSpacing counts 240ths of a single line, not twips
  uint8_t alignment = 0;      // 0 left, 1 right, 2 centred, 3 justified
  uint8_t flags = 0;
  TBorder border;
  uint8_t spare[2] = {0, 0};
  uint8_t shadingColours = 0;  // low nibble pattern colour, high nibble background
  uint8_t shading = 0;         // percent
  // The whole colour indices of the shading when one is past 15 (a file's
  // colour table may hold 256 colours); its nibble is then 0.
  uint8_t patternWide = 0;
  uint8_t shadingBackWide = 0;
  uint64_t tabSet = 0;    // bit i: entry i of the header's tab table
  uint8_t cellShare = 0;  // of 255 of the row's usable width
  uint8_t cellOffset = 0;

  uint8_t patternColour() const { return patternWide ? patternWide : shadingColours & 0x0F; }
  uint8_t shadingBack() const { return shadingBackWide ? shadingBackWide : shadingColours >> 4; }
  bool hasShadingColours() const { return shadingColours || patternWide || shadingBackWide; }
  void setShadingColours(uint8_t pattern, uint8_t back) {
    patternWide = pattern >= 16 ? pattern : 0;
    shadingBackWide = back >= 16 ? back : 0;
    shadingColours = static_cast<uint8_t>((back < 16 ? back << 4 : 0) | (pattern < 16 ? pattern : 0));
  }
};

struct TParagraph : TParFormat {
  uint8_t layoutState = kLayoutRepaint | kLayoutMeasure;
  std::unique_ptr<TLine> firstLine;  // never empty once created by the document
  std::unique_ptr<TParagraph> next;
  TParagraph* prev = nullptr;

  bool isCell() const { return flags & kParTableCell; }
  void markChanged() { layoutState |= kLayoutRepaint | kLayoutMeasure; }
  ~TParagraph();  // frees the chain after it without recursion
};

}  // namespace velmora::richtext
