#pragma once
// ViewGeometry: where the paragraphs of a formatted document stand in a view
// of it, and the caret moves that depend on that. Coordinates are pixels from
// the left edge of the text and from the top of the first paragraph:
// paragraphs follow each other down, the cells of one table row stand side by
// side from the same top, and the row is as high as its highest cell.

#include <optional>
#include <unordered_map>
#include <vector>

#include "richtext/core/edit_ops.h"
#include "richtext/core/layout.h"

namespace velmora::richtext {

class ViewGeometry {
 public:
  struct Box {
    TParagraph* par;
    int top;
    int height;
  };
  // Where the caret is drawn: its left edge and the text of its line,
  // without the paragraph's space before and after.
  struct CaretBox {
    int x = 0;
    int y = 0;
    int height = 0;
  };
  // Pixels of the view to paint again, from `top` down to `bottom` (to the
  // end of the view when toEnd).
  struct Band {
    int top = 0;
    int bottom = 0;
    bool toEnd = false;
  };

  explicit ViewGeometry(TextLayout& layout) : m_layout(layout) {}

  // Stacks the formatted paragraphs from `first` on.
  void rebuild(TParagraph* first);
  // Formats the paragraphs marked for it in place and adds the bands to
  // repaint: the paragraph, and all below it when its height changed. False
  // when a table row's height may have changed: then rebuild.
  bool reformatMarked(std::vector<Band>& dirty);
  const std::vector<Box>& boxes() const { return m_boxes; }
  const Box* boxOf(const TParagraph* par) const;
  int height() const { return m_height; }

  // The position whose character cell holds (x, y); nullopt when nothing is laid out.
  std::optional<TextPos> positionAt(int x, int y) const;
  std::optional<CaretBox> caretBox(TextPos caret) const;

  // Up and Down: the position a display line above or below, as near as
  // possible to the column the vertical moves started from. Above the first
  // line it is the start of the paragraph.
  TextPos verticalMove(TextPos from, bool down);
  // Page Up and Down after the view scrolled by `scrolled` pixels: the
  // position at the caret's place in the view; the start or the end of the
  // document when the caret would not move.
  TextPos pageMove(TWPRTFText& doc, TextPos from, int scrolled, bool up);
  // Any other caret move ends a run of vertical moves.
  void forgetColumn() { m_column.reset(); }

 private:
  TextLayout& m_layout;
  std::vector<Box> m_boxes;
  std::unordered_map<const TParagraph*, size_t> m_boxIndex;
  int m_height = 0;
  std::optional<int> m_column;  // x the vertical moves keep to
};

// The layout options take the document's display styles (hidden insertion
// points, automatic text, hyperlinks, protected text); true when that changed
// them, and so the layout.
bool takeDisplayStyles(LayoutOptions& options, const TWPRTFText& doc);

// Home and End: the start of the display line holding pos, and its end
// (before a blank or soft line break the line wraps at).
TextPos displayLineStart(TextPos pos);
TextPos displayLineEnd(TextPos pos);
// The start of display line `line` counted from 0 over the document; the
// document's end when there are fewer lines.
TextPos startOfDisplayLine(TWPRTFText& doc, int line);
// The part of a formatted line inside the selection from..to, as indexes
// within the line (the paragraph end counts past the last line's end); -1,-1
// when none of it is. `lineStart` is the paragraph offset of the line.
std::pair<int, int> selectedInLine(const TParagraph& par, const TLine& line, int lineStart, TextPos from, TextPos to);

}  // namespace velmora::richtext
