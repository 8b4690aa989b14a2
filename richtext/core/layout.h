#pragma once
// TextLayout: measures characters and breaks paragraphs into display lines of
// the layout width. It works on one paragraph at a time and only on
// paragraphs marked for it, so typing in a long document costs one paragraph.
//
// After formatDocument() every paragraph's lines are its display lines: each
// TLine has its height, ascent, pixel offset within the paragraph and used
// width; the width of every character (tabs included: a tab holds the advance
// to its stop) is in its TAttr, so painting and hit testing add up widths.
// Justified lines carry the extra pixels per inner blank (justifyCount) and
// the remainder (justifyExtra), given one each to the first inner blanks.

#include <cstdint>
#include <functional>
#include <vector>

#include "richtext/core/paragraph.h"
#include "richtext/core/text_header.h"
#include "richtext/core/text_measurer.h"

namespace velmora::richtext {

inline constexpr TChar kSoftLineBreak = 10;

// Which special kinds of text take no room (width, height and ascent 0).
struct LayoutOptions {
  bool showHidden = false;        // \v text is shown
  bool hideInsertPoints = false;  // suppressed, or the insertion point style is hidden
  bool hideAutoText = false;
  bool hideHyperlinks = false;
  bool hideProtected = false;
  // Metrics of a line without characters when nothing better is known.
  int16_t defaultHeight = 16;
  int16_t defaultAscent = 14;
};

// What layout needs to know of an object character: display size in twips and
// vertical mode; found == false measures the character as text.
struct ObjectExtent {
  bool found = false;
  int32_t widthTwips = 0;
  int32_t heightTwips = 0;
  uint8_t verticalMode = 0;
};
using ObjectLookup = std::function<ObjectExtent(TChar code, uint16_t number)>;

class TextLayout {
 public:
  TextLayout(const TTextHeader& header, TextMeasurer& measurer);

  LayoutOptions& options() { return m_options; }
  void setObjectLookup(ObjectLookup lookup) { m_objects = std::move(lookup); }
  // Pixels that text is wrapped to.
  void setLayoutWidth(int pixels) { m_layoutWidth = pixels; }
  int layoutWidth() const { return m_layoutWidth; }
  TextMeasurer& measurer() { return m_measurer; }
  const TTextHeader& header() const { return m_header; }

  // Fills the TAttr width cache of every character when the paragraph's
  // metrics are stale (kLayoutMeasure); clears that bit and sets kLayoutRepaint.
  void measureParagraph(TParagraph& par);
  // Rebuilds the paragraph's lines for the layout width and computes their
  // metrics and offsets. Measures first when needed. Clears kLayoutRepaint
  // only in the sense that the lines are now current: callers repaint it.
  void formatParagraph(TParagraph& par);
  // Formats every paragraph carrying kLayoutMeasure or kLayoutRepaint (all of
  // them when `all`); returns how many were formatted. Clears both bits.
  int formatDocument(TParagraph* first, bool all = false);
  // Marks every paragraph for measuring and formatting (font or width change).
  static void markAll(TParagraph* first);

  // Pixels between default tab stops: a third of an inch, or a centimetre.
  int defaultTabInterval() const;
  // Left and right offsets in pixels of a line (first or other) of the paragraph.
  int leftOffset(const TParagraph& par, bool firstLine) const;
  int rightOffset(const TParagraph& par) const;
  int availableWidth(const TParagraph& par, bool firstLine) const;
  // Left edge of a formatted line's text: its offset plus the shift of right
  // and centred alignment.
  int lineLeft(const TParagraph& par, const TLine& line) const;
  // Pixels high the object of a measured object character is drawn: its own
  // height, without the descent that vertical mode 0 adds to the line below it.
  int objectDrawHeight(TChar code, const TAttr& attr) const;

 private:
  // The paragraph's text and attributes in one piece, so that lines can be
  // cut anywhere whatever the old lines were.
  struct Flat {
    std::vector<TChar> text;
    std::vector<TAttr> attrs;
  };
  int tabAdvance(const TParagraph& par, const Flat& flat, size_t index, int x, int lineLeft) const;
  void setLineMetrics(const TParagraph& par, TLine& line, bool first, bool last) const;
  void measureChar(TChar c, TAttr& attr, const FontMetrics& font) const;
  bool takesNoRoom(const TAttr& attr) const;
  std::vector<TLine*> breakIntoLines(TParagraph& par, Flat& flat);
  // The text in lines of at most the longest display line, not laid out.
  static std::unique_ptr<TLine> linesInChunks(const Flat& flat);
  size_t lineEnd(const TParagraph& par, Flat& flat, size_t pos, bool first, bool& softBreak) const;
  void applyJustification(const TParagraph& par, TLine& line, int available) const;
  int pixelsX(int32_t twips) const;
  int pixelsY(int32_t twips) const;
  // Pixels between the text and a border line beside it (0 without a border).
  int borderSpacingPixels(const TParagraph& par) const;
  // Pixels a border line and its spacing take above or below the text.
  int borderRoom(const TParagraph& par) const;

  const TTextHeader& m_header;
  TextMeasurer& m_measurer;
  LayoutOptions m_options;
  ObjectLookup m_objects;
  int m_layoutWidth = 600;
};

// Total height of a paragraph's lines in pixels (after formatting).
int paragraphHeight(const TParagraph& par);
// x of the left edge of character `index` of a formatted line, from the
// line's left offset, with justification applied.
int charX(const TLine& line, int index);
// charX of every index 0..length in one pass.
void charPositions(const TLine& line, std::vector<int>& xs);
// Index in the line whose cell contains x (the nearer edge wins).
int indexAtX(const TLine& line, int x);
// Line holding paragraph offset `offset` and the offset within it; an offset
// at a line boundary belongs to the next line unless `preferEnd`.
TLine* lineOfOffset(const TParagraph& par, int offset, int& inLine, bool preferEnd = false);
// Paragraph offset of the start of `line`.
int lineStart(const TParagraph& par, const TLine* line);

}  // namespace velmora::richtext
