// Formatting: breaking a paragraph into display lines, tab stops, line
// heights and justification.
#include <algorithm>

#include "platform/base/units.h"
#include "richtext/core/layout.h"

namespace velmora::richtext {

using base::mulDiv;

namespace {

// Display lines never come near the 10000 characters a line may hold.
constexpr size_t kMaxDisplayLine = 8000;

bool isBlank(TChar c) { return c == ' '; }

// Width of the text after a tab up to the next tab, soft break or end; for a
// decimal stop only up to the decimal character.
int segmentWidth(const std::vector<TChar>& text, const std::vector<TAttr>& attrs, size_t from, TChar stopAt) {
  int width = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const TChar c = text[i];
    if (c == '\t' || c == kSoftLineBreak || (stopAt && c == stopAt)) break;
    width += attrs[i].width;
  }
  return width;
}

// A display line holds its text and nothing more: typing into it grows it
// anyway, and every typed character lays the paragraph out again.
std::unique_ptr<TLine> makeLine(const std::vector<TChar>& text, const std::vector<TAttr>& attrs, size_t from,
                                size_t to) {
  const size_t length = to - from;
  auto line = TLine::create(static_cast<int>(length + 1), true);
  line->length = static_cast<uint16_t>(length);
  std::copy(text.begin() + from, text.begin() + to, line->text);
  std::copy(attrs.begin() + from, attrs.begin() + to, line->attrs);
  line->text[length] = 0;
  line->flags = 0x01;
  return line;
}

// Index just after the last character that is not a blank.
int contentEnd(const TLine& line) {
  int end = line.length;
  while (end > 0 && (isBlank(line.text[end - 1]) || line.text[end - 1] == kSoftLineBreak)) --end;
  return end;
}

}  // namespace

int TextLayout::borderRoom(const TParagraph& par) const {
  return pixelsY(par.border.widthTwips()) + pixelsY(par.border.spacing() * 567 / 10) + 1;
}

int TextLayout::tabAdvance(const TParagraph& par, const Flat& flat, size_t index, int x, int lineLeft) const {
  // Stops are measured from the left margin, or from the cell's left edge.
  const int origin = par.isCell() ? leftOffset(par, false) : 0;
  const int absolute = lineLeft + x;
  for (uint8_t entry : m_header.tabOrder) {
    const TTabEntry& tab = m_header.tabs[entry];
    if (tab.position <= 0) break;  // free entries sort last
    if (!(par.tabSet & (uint64_t{1} << entry))) continue;
    const int stop = pixelsX(tab.position) + origin;
    if (stop <= absolute) continue;
    int before = 0;
    switch (tab.kind) {
      case tkRight: before = segmentWidth(flat.text, flat.attrs, index + 1, 0); break;
      case tkCenter: before = segmentWidth(flat.text, flat.attrs, index + 1, 0) / 2; break;
      case tkDecimal:
        before = segmentWidth(flat.text, flat.attrs, index + 1, static_cast<unsigned char>(m_header.decimalChar));
        break;
      default: break;
    }
    return std::max(0, stop - absolute - before);
  }
  const int interval = defaultTabInterval();
  const int fromOrigin = absolute - origin;
  return (fromOrigin / interval + 1) * interval - fromOrigin;
}

// End of the display line that starts at `pos`: after a soft break, after
// the last blank before the character that would reach the edge, or before
// that character when the line has no blank. Tabs get their advance here.
size_t TextLayout::lineEnd(const TParagraph& par, Flat& flat, size_t pos, bool first, bool& softBreak) const {
  const size_t n = flat.text.size();
  const bool tabsAsBlanks = par.alignment == 1 || par.alignment == 2;
  const int available = availableWidth(par, first);
  const int left = leftOffset(par, first);
  int x = 0;
  size_t breakAt = 0;
  softBreak = false;
  for (size_t i = pos; i < n; ++i) {
    const TChar c = flat.text[i];
    TAttr& a = flat.attrs[i];
    if (c == kSoftLineBreak) {
      a.width = 0;
      softBreak = true;
      return i + 1;
    }
    if (c == '\t' && !tabsAsBlanks && a.height > 0) a.width = static_cast<int16_t>(tabAdvance(par, flat, i, x, left));
    if (i - pos >= kMaxDisplayLine) return i;  // a run of invisible characters: lines stay within their limit
    const int w = a.width;
    if (w > 0 && !isBlank(c) && c != '\t' && i > pos && x + w >= available)
      return breakAt > pos ? breakAt : i;  // without a blank the word is cut here
    x += w;
    if (isBlank(c)) breakAt = i + 1;
  }
  return n;
}

std::vector<TLine*> TextLayout::breakIntoLines(TParagraph& par, Flat& flat) {
  const size_t n = flat.text.size();
  std::unique_ptr<TLine> head;
  TLine* tail = nullptr;
  std::vector<TLine*> lines;
  size_t pos = 0;
  bool softBreak = false;
  // A paragraph has at least one line, and a soft break at its end one more.
  while (pos < n || lines.empty() || softBreak) {
    const size_t end = lineEnd(par, flat, pos, lines.empty(), softBreak);
    auto line = makeLine(flat.text, flat.attrs, pos, end);
    line->prev = tail;
    TLine* raw = line.get();
    if (tail)
      tail->next = std::move(line);
    else
      head = std::move(line);
    tail = raw;
    lines.push_back(raw);
    pos = end;
    if (pos < n) softBreak = false;
  }
  par.firstLine = std::move(head);
  return lines;
}

std::unique_ptr<TLine> TextLayout::linesInChunks(const Flat& flat) {
  std::unique_ptr<TLine> head;
  TLine* tail = nullptr;
  for (size_t pos = 0; pos < flat.text.size() || !head; pos += kMaxDisplayLine) {
    auto line = makeLine(flat.text, flat.attrs, pos, std::min(flat.text.size(), pos + kMaxDisplayLine));
    line->prev = tail;
    TLine* raw = line.get();
    (tail ? tail->next : head) = std::move(line);
    tail = raw;
  }
  return head;
}

void TextLayout::formatParagraph(TParagraph& par) {
  measureParagraph(par);
  Flat flat;
  size_t length = 0;
  for (const TLine* line = par.firstLine.get(); line; line = line->next.get()) length += line->length;
  flat.text.reserve(length);
  flat.attrs.reserve(length);
  for (const TLine* line = par.firstLine.get(); line; line = line->next.get()) {
    flat.text.insert(flat.text.end(), line->text, line->text + line->length);
    if (line->attrs)
      flat.attrs.insert(flat.attrs.end(), line->attrs, line->attrs + line->length);
    else
      flat.attrs.resize(flat.text.size());
  }
  // The text is all in `flat`: the old lines go before the new ones are made,
  // so a long paragraph is never held twice. Should making them fail, the
  // text is put back before the failure goes on.
  par.firstLine->next.reset();
  std::vector<TLine*> lines;
  try {
    lines = breakIntoLines(par, flat);
  } catch (...) {
    par.firstLine = linesInChunks(flat);
    throw;
  }
  int offset = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    TLine& line = *lines[k];
    line.offset = offset;
    setLineMetrics(par, line, k == 0, k + 1 == lines.size());
    int used = 0;
    const int end = contentEnd(line);
    for (int i = 0; i < end; ++i) used += line.attrs[i].width;
    line.usedWidth = static_cast<uint16_t>(std::clamp(used, 0, 65535));
    line.justifyCount = line.justifyExtra = 0;
    if (par.alignment == 3 && k + 1 < lines.size()) applyJustification(par, line, availableWidth(par, k == 0));
    offset += line.height;
  }
}

void TextLayout::applyJustification(const TParagraph& par, TLine& line, int available) const {
  const int end = contentEnd(line);
  int inner = 0;
  for (int i = 0; i < end; ++i) inner += isBlank(line.text[i]);
  const int free = available - line.usedWidth - 6;
  if (inner < 1 || free <= 0) return;
  line.justifyCount = static_cast<uint16_t>(free / inner);
  line.justifyExtra = static_cast<uint16_t>(free % inner);
}

void TextLayout::setLineMetrics(const TParagraph& par, TLine& line, bool first, bool last) const {
  int height = 0;
  int ascent = 0;
  int anyHeight = 0;
  int anyAscent = 0;
  for (int i = 0; i < line.length; ++i) {
    const TAttr& a = line.attrs[i];
    if (a.height <= 0) continue;  // hidden or taking no room
    if (a.height > anyHeight) {
      anyHeight = a.height;
      anyAscent = a.ascent;
    }
    if (!isBlank(line.text[i]) && a.height > height) {
      height = a.height;
      ascent = a.ascent;
    }
  }
  // A line of blanks keeps their height rather than falling to the default.
  if (height < 1) {
    height = anyHeight;
    ascent = anyAscent;
  }
  if (height < 1 && line.length == 0 && last && par.prev) {
    const TLine* prevLast = par.prev->firstLine.get();
    while (prevLast && prevLast->next) prevLast = prevLast->next.get();
    if (prevLast && prevLast->length > 0) {
      height = prevLast->attrs[prevLast->length - 1].height;
      ascent = prevLast->attrs[prevLast->length - 1].ascent;
    }
  }
  if (height < 1) {
    height = m_options.defaultHeight;
    ascent = m_options.defaultAscent;
  }
  if (par.lineMultiple && par.lineSpacing > 0) {
    // A multiple of the line's own height: 240 is single spacing.
    const int sl = mulDiv(height, par.lineSpacing, 240);
    if (sl > height) {
      ascent += (sl - height) / 2;
      height = sl;
    }
  } else if (par.lineSpacing > 0) {
    const int sl = pixelsY(par.lineSpacing);
    if (sl > height) {
      ascent += (sl - height) / 2;
      height = sl;
    }
  } else if (par.lineSpacing < 0) {
    const int sl = pixelsY(-par.lineSpacing);
    ascent += (sl - height) / 2;
    height = sl;
  }
  // Room for the border line and its spacing inside the space before and after.
  const uint8_t b = par.border.flags;
  const int room = par.border.hasBorder() ? borderRoom(par) : 0;
  if (first && (b & (kBorderBox | kBorderTop))) {
    height += room;
    ascent += room;
  }
  if (last && (b & (kBorderBox | kBorderBottom))) height += room;
  if (first) {
    const int before = std::max(0, pixelsY(par.spaceBefore));
    height += before;
    ascent += before;
  }
  if (last) height += std::max(0, pixelsY(par.spaceAfter));
  line.height = static_cast<uint16_t>(std::clamp(height, 0, 65535));
  line.ascent = static_cast<uint16_t>(std::clamp(ascent, 0, 65535));
}

}  // namespace velmora::richtext
