/*
 * Interprets metafile records against a device-context state and sends each drawing to a Canvas.
 * playRecords reads records in order and hands each to a Player. The Player keeps the current
 * DcState, a stack of saved states, and the object table that create, select and delete records
 * index. Each drawing maps logical coordinates through a Mapper rebuilt from the current state,
 * frame and box, so mapping records affect all later drawing. Counters for records, drawings,
 * points, characters and pixels stop playback once a limit is passed, while records whose counts
 * do not fit their own bytes are skipped.
 */
#include "platform/metafile/metafile_records.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <variant>
#include <vector>

#include "platform/base/cp1252.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/metafile/metafile_dib.h"

namespace velmora::metafile {
namespace {

using Object = std::variant<std::monostate, LogPen, LogBrush, LogFont>;  // monostate: palettes, regions

// Colours are stored with red in the lowest byte, so 0x0000FF reads as pure red.
Rgb colorAt(const Record& r, size_t word) {
  const uint32_t c = r.u32(word);
  return {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)};
}

constexpr double kDegrees = 180 / std::numbers::pi;

// The angle, counterclockwise as seen, at which the ray from the ellipse's centre
// through p meets it, as the ellipse's own parameter (painters measure arcs so).
double ellipseAngle(const RectF& r, PointF p) {
  // a and b are the half-width and half-height, and y is negated because device y grows downward.
  // The ray angle is turned into the ellipse's parameter. Example: in a 200 by 100 box, a ray
  // through the top-right corner is about 27 degrees, and atan2(100 sin, 50 cos) makes it 45. A
  // flat or inverted box keeps the plain ray angle.
  const double a = r.width() / 2, b = r.height() / 2;
  const double ray = std::atan2(-(p.y - (r.top + b)), p.x - (r.left + a));
  if (a <= 0 || b <= 0) return ray * kDegrees;
  return std::atan2(a * std::sin(ray), b * std::cos(ray)) * kDegrees;
}

// Holds all playback state for one file; playRecords builds one and feeds it records in order.
class Player {
 public:
  Player(const MetafileHeader& header, const Frame& frame, Canvas& canvas, const RectF& box)
      : m_frame(frame), m_canvas(canvas), m_box(box) {
    // The window starts as the frame, so a file that never sets a window draws in the frame's own
    // units.
    m_dc.windowOrg = {frame.bounds.left, frame.bounds.top};
    m_dc.windowExt = {frame.bounds.width(), frame.bounds.height()};
    // The reservation is capped at 256 whatever objectCount the header claims; the table can still
    // grow to kObjects.
    m_objects.reserve(std::min<size_t>(header.objectCount, 256));
  }

  // False when a limit stops playing.
  bool play(const Record& r);

 private:
  // Rebuilt on each call, so every drawing sees the mapping records that came before it.
  Mapper mapper() const { return Mapper(deviceMapping(m_dc, m_frame.bounds, m_frame.unitsPerInch, m_box)); }
  // Adds first and then compares, so the counter keeps the amount even when the check fails. One
  // failure is enough, because play then stops.
  bool spend(uint64_t& used, uint64_t amount, uint64_t limit) {
    used += amount;
    return used <= limit;
  }
  bool drawing() { return spend(m_drawings, 1, PlayLimits::kDrawings); }
  // Points are stored y first, so the x word follows yWord.
  PointF at(const Record& r, size_t yWord) const { return mapper().point(r.i16(yWord + 1), r.i16(yWord)); }
  RectF rectAt(const Record& r, size_t bottomWord) const {  // bottom, right, top, left
    return mapper().rect(r.i16(bottomWord + 3), r.i16(bottomWord + 2), r.i16(bottomWord + 1), r.i16(bottomWord));
  }
  Pen pen() const { return devicePen(m_dc.pen, mapper()); }
  Brush brush() const { return deviceBrush(m_dc.brush); }

  bool setState(const Record& r);
  bool mapping(const Record& r);
  bool objects(const Record& r);
  void create(Object object);
  void select(uint16_t index);
  void save();
  void restore(int16_t which);
  bool lines(const Record& r);
  bool points(const Record& r, size_t countWord, size_t firstWord, std::vector<PointF>& out);
  bool polyPolygon(const Record& r);
  bool shapes(const Record& r);
  bool text(const Record& r, size_t countWord, size_t stringByte, PointF origin, uint16_t options, bool extended);
  bool textOut(const Record& r);
  bool extTextOut(const Record& r);
  bool blits(const Record& r);
  bool drawDib(const Record& r, size_t dibWord, RectF dest, double sx, double sy, double sw, double sh, uint32_t rop);
  void patternFill(RectF dest, uint32_t rop);
  void intersectClip(const Record& r);

  Frame m_frame;
  Canvas& m_canvas;
  RectF m_box;
  DcState m_dc;
  std::vector<DcState> m_saved;
  std::vector<std::optional<Object>> m_objects;
  std::set<uint16_t> m_freeSlots;
  // Running totals that spend checks against PlayLimits.
  uint64_t m_drawings = 0, m_points = 0, m_characters = 0, m_pixels = 0;
};

bool Player::play(const Record& r) {
  switch (r.function()) {
    case fn::SetBkMode:
    case fn::SetPolyFillMode:
    case fn::SetTextAlign:
    case fn::SetBkColor:
    case fn::SetTextColor: return setState(r);
    case fn::SetMapMode:
    case fn::SetWindowOrg:
    case fn::SetWindowExt:
    case fn::SetViewportOrg:
    case fn::SetViewportExt:
    case fn::OffsetWindowOrg:
    case fn::OffsetViewportOrg:
    case fn::ScaleWindowExt:
    case fn::ScaleViewportExt: return mapping(r);
    case fn::CreatePenIndirect:
    case fn::CreateBrushIndirect:
    case fn::CreateFontIndirect:
    case fn::CreatePalette:
    case fn::CreatePatternBrush:
    case fn::DIBCreatePatternBrush:
    case fn::CreateRegion:
    case fn::SelectObject:
    case fn::DeleteObject:
    case fn::SaveDC:
    case fn::RestoreDC: return objects(r);
    case fn::IntersectClipRect: intersectClip(r); return true;
    case fn::MoveTo:
    case fn::LineTo:
    case fn::Polyline:
    case fn::Polygon: return lines(r);
    case fn::PolyPolygon: return polyPolygon(r);
    case fn::Rectangle:
    case fn::RoundRect:
    case fn::Ellipse:
    case fn::Arc:
    case fn::Pie:
    case fn::Chord: return shapes(r);
    case fn::TextOut: return textOut(r);
    case fn::ExtTextOut: return extTextOut(r);
    case fn::PatBlt:
    case fn::DIBBitBlt:
    case fn::DIBStretchBlt:
    case fn::StretchDIB:
    case fn::SetDIBitsToDevice: return blits(r);
    default: return true;  // records that change nothing we draw
  }
}

bool Player::setState(const Record& r) {
  switch (r.function()) {
    // Only the value 2 turns on opaque background or winding fill; any other value turns it off.
    case fn::SetBkMode: m_dc.opaque = r.u16(0) == 2; break;
    case fn::SetPolyFillMode: m_dc.winding = r.u16(0) == 2; break;
    case fn::SetTextAlign: m_dc.textAlign = r.u16(0); break;
    case fn::SetBkColor: m_dc.backColor = colorAt(r, 0); break;
    case fn::SetTextColor: m_dc.textColor = colorAt(r, 0); break;
  }
  return true;
}

bool Player::mapping(const Record& r) {
  const PointF yx{double(r.i16(1)), double(r.i16(0))};  // most records give y before x
  switch (r.function()) {
    case fn::SetMapMode: m_dc.mapMode = r.u16(0); break;
    case fn::SetWindowOrg: m_dc.windowOrg = yx; break;
    case fn::SetWindowExt:
      // A zero in either direction leaves the previous extent in place.
      if (yx.x != 0 && yx.y != 0) m_dc.windowExt = yx;
      break;
    case fn::SetViewportOrg:
      m_dc.viewportOrg = yx;
      // The flag tells deviceMapping that the file chose a viewport origin.
      m_dc.viewportOrgSet = true;
      break;
    case fn::SetViewportExt:
      if (yx.x == 0 || yx.y == 0) break;
      m_dc.viewportExt = yx;
      m_dc.viewportExtSet = true;
      break;
    case fn::OffsetWindowOrg: m_dc.windowOrg = {m_dc.windowOrg.x + yx.x, m_dc.windowOrg.y + yx.y}; break;
    case fn::OffsetViewportOrg: {
      // Offsetting an origin that was never set starts from 0,0.
      const PointF org = m_dc.viewportOrgSet ? m_dc.viewportOrg : PointF{};
      m_dc.viewportOrg = {org.x + yx.x, org.y + yx.y};
      m_dc.viewportOrgSet = true;
      break;
    }
    case fn::ScaleWindowExt:
    case fn::ScaleViewportExt: {
      // yDenom, yNum, xDenom, xNum
      if (r.i16(0) == 0 || r.i16(2) == 0 || r.i16(1) == 0 || r.i16(3) == 0) break;
      PointF& ext = r.function() == fn::ScaleWindowExt ? m_dc.windowExt : m_dc.viewportExt;
      // Example: extent 100 scaled by 30000 over 1 becomes 3000000. Doing it again would give
      // 9e10, past 1e9, so that step is skipped and the extent stays.
      const PointF scaled{ext.x * r.i16(3) / r.i16(2), ext.y * r.i16(1) / r.i16(0)};
      // Repeated scaling must not run off to infinity or to nothing.
      const auto sane = [](double v) { return std::abs(v) >= 1e-3 && std::abs(v) <= 1e9; };
      if (!sane(scaled.x) || !sane(scaled.y)) break;
      ext = scaled;
      if (r.function() == fn::ScaleViewportExt) m_dc.viewportExtSet = true;
      break;
    }
  }
  return true;
}

bool Player::objects(const Record& r) {
  switch (r.function()) {
    case fn::CreatePenIndirect: create(LogPen{r.u16(0), r.i16(1), colorAt(r, 3)}); break;
    case fn::CreateBrushIndirect: create(LogBrush{r.u16(0), colorAt(r, 1), r.u16(3)}); break;
    // Fields are read at fixed word and byte positions. byteAt yields 0 past the record's end, so
    // a short record gives cleared flags rather than reading beyond it. The face name takes at
    // most 32 bytes from byte 18 and ends at the first zero.
    case fn::CreateFontIndirect: {
      LogFont f;
      f.height = r.i16(0);
      f.width = r.i16(1);
      f.escapement = r.i16(2);
      f.weight = r.i16(4);
      const std::span<const uint8_t> b = r.bytes();
      auto byteAt = [&](size_t i) { return i < b.size() ? b[i] : uint8_t{0}; };
      f.italic = byteAt(10) != 0;
      f.underline = byteAt(11) != 0;
      f.strikeOut = byteAt(12) != 0;
      f.charset = byteAt(13);
      for (size_t i = 18; i < std::min<size_t>(b.size(), 18 + 32) && b[i] != 0; ++i) f.face += char(b[i]);
      create(f);
      break;
    }
    case fn::DIBCreatePatternBrush:
    case fn::CreatePatternBrush:
      create(LogBrush{3, Rgb{128, 128, 128}, 0});  // a pattern shows as a grey tone
      break;
    case fn::CreatePalette:
    // These placeholders keep slot numbers in step, though selecting them changes nothing.
    case fn::CreateRegion: create(std::monostate{}); break;
    case fn::SelectObject: select(r.u16(0)); break;
    case fn::DeleteObject:
      // Deleting an empty or unknown slot does nothing; a freed slot goes to the free set for the
      // next create.
      if (const uint16_t i = r.u16(0); i < m_objects.size() && m_objects[i]) {
        m_objects[i].reset();
        m_freeSlots.insert(i);
      }
      break;
    case fn::SaveDC: save(); break;
    case fn::RestoreDC: restore(r.i16(0)); break;
  }
  return true;
}

// An object takes the lowest free slot of the table, as the records' indexes expect.
void Player::create(Object object) {
  // std::set is ordered, so begin is the lowest free index. It always lies inside m_objects, since
  // only existing slots are freed.
  if (!m_freeSlots.empty()) {
    const uint16_t slot = *m_freeSlots.begin();
    m_freeSlots.erase(m_freeSlots.begin());
    m_objects[slot] = std::move(object);
  } else if (m_objects.size() < PlayLimits::kObjects) {
    m_objects.emplace_back(std::move(object));
  }
}

void Player::select(uint16_t index) {
  // Unknown or deleted indexes leave the state unchanged.
  if (index >= m_objects.size() || !m_objects[index]) return;
  const Object& o = *m_objects[index];
  if (const LogPen* pen = std::get_if<LogPen>(&o)) m_dc.pen = *pen;
  if (const LogBrush* brush = std::get_if<LogBrush>(&o)) m_dc.brush = *brush;
  if (const LogFont* font = std::get_if<LogFont>(&o)) m_dc.font = *font;
}

void Player::save() {
  // Saves past kSavedStates are not stored.
  if (m_saved.size() < PlayLimits::kSavedStates) m_saved.push_back(m_dc);
}

// Negative: that many states back; positive: the state of that number (1 = the first saved).
void Player::restore(int16_t which) {
  // Example with three saved states: -1 keeps two and restores the third, while 1 restores the
  // first and empties the stack. Zero, or a number past the stack, changes nothing. The restored
  // clip is sent to the canvas because the clip lives in the state.
  size_t keep = 0;
  if (which < 0) {
    const size_t back = size_t(-int(which));
    if (back > m_saved.size()) return;
    keep = m_saved.size() - back;
  } else if (which > 0 && size_t(which) <= m_saved.size()) {
    keep = size_t(which) - 1;
  } else {
    return;
  }
  m_dc = m_saved[keep];
  m_saved.resize(keep);
  m_canvas.setClip(m_dc.clip);
}

void Player::intersectClip(const Record& r) {
  // Intersects with the current clip in device coordinates. An empty result collapses to zero
  // width or height instead of turning inside out: 0-10 with 20-30 gives 20-20.
  RectF c = rectAt(r, 0);
  if (m_dc.clip) {
    c = {std::max(c.left, m_dc.clip->left), std::max(c.top, m_dc.clip->top), std::min(c.right, m_dc.clip->right),
         std::min(c.bottom, m_dc.clip->bottom)};
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
  }
  m_dc.clip = c;
  m_canvas.setClip(c);
}

bool Player::points(const Record& r, size_t countWord, size_t firstWord, std::vector<PointF>& out) {
  const int16_t n = r.i16(countWord);
  // A count of zero or less, or points past the record's end, skips the record without failing it.
  if (n <= 0 || !r.has(firstWord + 2 * size_t(n))) return true;  // nothing to draw: skipped
  // Points are paid for before any are mapped or drawn.
  if (!spend(m_points, uint64_t(n), PlayLimits::kPoints)) return false;
  const Mapper m = mapper();
  out.reserve(out.size() + size_t(n));
  for (size_t i = 0; i < size_t(n); ++i) out.push_back(m.point(r.i16(firstWord + 2 * i), r.i16(firstWord + 2 * i + 1)));
  return true;
}

bool Player::lines(const Record& r) {
  if (r.function() == fn::MoveTo) {
    // The position is kept in logical units and mapped only when used, so a mapping change between
    // MoveTo and LineTo applies to both ends.
    m_dc.position = {double(r.i16(1)), double(r.i16(0))};
    return true;
  }
  if (!drawing()) return false;
  if (r.function() == fn::LineTo) {
    const PointF from = mapper().point(m_dc.position.x, m_dc.position.y);
    m_dc.position = {double(r.i16(1)), double(r.i16(0))};
    const PointF line[] = {from, at(r, 0)};
    m_canvas.polyline(line, pen());
    return true;
  }
  // Polyline and Polygon share one layout: a count at word 0, then x,y pairs.
  std::vector<std::vector<PointF>> outline(1);
  if (!points(r, 0, 1, outline[0])) return false;
  if (outline[0].empty()) return true;
  if (r.function() == fn::Polyline) {
    m_canvas.polyline(outline[0], pen());
  } else {
    m_canvas.polygons(outline, pen(), brush(), m_dc.winding);
  }
  return true;
}

bool Player::polyPolygon(const Record& r) {
  if (!drawing()) return false;
  const int16_t count = r.i16(0);
  // The layout is a polygon count, then one point count per polygon, then all points in order;
  // next walks the points. A polygon with zero points stays an empty outline.
  if (count <= 0 || !r.has(1 + size_t(count))) return true;
  std::vector<std::vector<PointF>> outlines(static_cast<size_t>(count));
  size_t next = 1 + size_t(count);
  for (size_t i = 0; i < size_t(count); ++i) {
    const int16_t n = r.i16(1 + i);
    if (n < 0 || !r.has(next + 2 * size_t(n))) return true;  // counts that do not fit: the record is skipped
    if (!spend(m_points, uint64_t(n), PlayLimits::kPoints)) return false;
    const Mapper m = mapper();
    for (size_t k = 0; k < size_t(n); ++k, next += 2) outlines[i].push_back(m.point(r.i16(next), r.i16(next + 1)));
  }
  m_canvas.polygons(outlines, pen(), brush(), m_dc.winding);
  return true;
}

bool Player::shapes(const Record& r) {
  if (!drawing()) return false;
  const uint16_t f = r.function();
  if (f == fn::Rectangle || f == fn::Ellipse) {
    const RectF box = rectAt(r, 0);
    if (f == fn::Rectangle)
      m_canvas.rectangle(box, 0, 0, pen(), brush());
    else
      m_canvas.ellipse(box, pen(), brush());
  } else if (f == fn::RoundRect) {
    const Mapper m = mapper();
    m_canvas.rectangle(rectAt(r, 2), m.width(r.i16(1)), m.height(r.i16(0)), pen(), brush());
  } else {  // arc, pie, chord: end point, start point, bounds
    // Words 0-1 hold the end point, 2-3 the start point and 4-7 the bounds.
    const RectF box = rectAt(r, 4);
    const double start = ellipseAngle(box, at(r, 2));
    // Example: a start at 90 degrees and an end at 0 give -90, which becomes a span of 270.
    double span = ellipseAngle(box, at(r, 0)) - start;
    while (span <= 0) span += 360;  // counterclockwise from start to end; equal ends: the whole ellipse
    const auto kind = f == fn::Arc   ? Canvas::ArcKind::Arc
                      : f == fn::Pie ? Canvas::ArcKind::Pie
                                     : Canvas::ArcKind::Chord;
    // An open arc gets no fill.
    m_canvas.arc(kind, box, start, span, pen(), f == fn::Arc ? Brush{Brush::Style::None} : brush());
  }
  return true;
}

// Extended text may carry a rectangle (ETO_OPAQUE fills it, ETO_CLIPPED clips to it)
// and the advance of every character after the string.
bool Player::text(const Record& r, size_t countWord, size_t stringByte, PointF origin, uint16_t options,
                  bool extended) {
  const Mapper m = mapper();
  // Either option bit means words 4-7 hold the rectangle, read as left, top, right, bottom.
  const std::optional<RectF> rect =
      extended && (options & 0x0006) ? std::optional(m.rect(r.i16(4), r.i16(5), r.i16(6), r.i16(7))) : std::nullopt;
  const int16_t count = r.i16(countWord);
  const std::span<const uint8_t> bytes = r.slice(stringByte, count > 0 ? size_t(count) : 0);
  // When the slice comes back empty no text is drawn, though an opaque rectangle is still filled
  // with the background colour.
  if (bytes.empty()) {
    if (rect && (options & 0x0002)) m_canvas.fill(*rect, Brush{Brush::Style::Solid, m_dc.backColor});
    return true;
  }
  if (!spend(m_characters, bytes.size(), PlayLimits::kCharacters)) return false;
  TextRun run;
  run.origin = (m_dc.textAlign & 1) ? m.point(m_dc.position.x, m_dc.position.y) : origin;  // TA_UPDATECP
  run.font = deviceFont(m_dc.font, m);
  // A symbol font keeps the raw byte as its code point; other fonts go through CP1252.
  for (uint8_t b : bytes) run.text += run.font.symbol ? char32_t(b) : base::cp1252ToUnicode(b);
  // The string is padded to whole words. Example: stringByte 8 with 3 characters puts the advances
  // at word (8+3+1)/2 = 6.
  const size_t dxWord = (stringByte + bytes.size() + 1) / 2;
  // Advances are used only when one per character fits; otherwise the run carries none.
  if (extended && r.has(dxWord + bytes.size())) {
    for (size_t i = 0; i < bytes.size(); ++i) run.advances.push_back(m.width(r.i16(dxWord + i)));
  }
  run.color = m_dc.textColor;
  run.background = m_dc.backColor;
  run.opaque = m_dc.opaque;
  run.align = m_dc.textAlign;
  if (rect && (options & 0x0002)) run.opaqueRect = rect;
  if (rect && (options & 0x0004)) run.clipRect = rect;
  m_canvas.text(run);
  return true;
}

bool Player::textOut(const Record& r) {
  if (!drawing()) return false;
  const int16_t count = r.i16(0);
  if (count <= 0) return true;
  // Example: count 3 fills two padded words after the count word, so y is at word 3 and x at word
  // 4.
  const size_t yWord = 1 + (size_t(count) + 1) / 2;  // the string is padded to whole words
  return text(r, 0, 2, at(r, yWord), 0, false);
}

bool Player::extTextOut(const Record& r) {
  if (!drawing()) return false;
  const uint16_t options = r.u16(3);
  // With a rectangle the string starts after words 4-7, at byte 16. Otherwise it starts at byte 8,
  // right after y, x, count and options.
  const size_t stringByte = (options & 0x0006) ? 16 : 8;
  return text(r, 2, stringByte, at(r, 0), options, true);
}

bool Player::blits(const Record& r) {
  if (!drawing()) return false;
  const uint32_t rop = r.u32(0);
  // A record whose word count equals the function number's high byte is taken as the form without
  // a bitmap.
  const bool bitmapless = r.wordCount() == size_t(r.function() >> 8);  // the variant that only paints
  const auto logicalRect = [&](size_t hWord) {                         // height, width, y, x
    return mapper().rect(r.i16(hWord + 3), r.i16(hWord + 2), r.i16(hWord + 3) + r.i16(hWord + 1),
                         r.i16(hWord + 2) + r.i16(hWord));
  };
  switch (r.function()) {
    case fn::PatBlt: patternFill(logicalRect(2), rop); return true;
    case fn::DIBBitBlt:
      if (bitmapless) {
        patternFill(logicalRect(5), rop);
        return true;
      }
      return drawDib(r, 8, logicalRect(4), r.i16(3), r.i16(2), r.i16(5), r.i16(4), rop);
    case fn::DIBStretchBlt:
      if (bitmapless) {
        patternFill(logicalRect(7), rop);
        return true;
      }
      return drawDib(r, 10, logicalRect(6), r.i16(5), r.i16(4), r.i16(3), r.i16(2), rop);
    case fn::StretchDIB:
      if (r.u16(2) != 0) return true;  // palette-index colours: no palette to look them up in
      return drawDib(r, 11, logicalRect(7), r.i16(6), r.i16(5), r.i16(4), r.i16(3), rop);
    case fn::SetDIBitsToDevice:
      if (r.u16(0) != 0) return true;
      // The copy operation is fixed to 0x00CC0020 here, whatever the record holds.
      return drawDib(r, 9, logicalRect(5), r.i16(4), r.i16(3), r.i16(6), r.i16(5), 0x00CC0020);
  }
  return true;
}

// Source x, y from the bitmap's first stored row, which is its bottom one when the bitmap is bottom-up.
bool Player::drawDib(const Record& r, size_t dibWord, RectF dest, double sx, double sy, double sw, double sh,
                     uint32_t rop) {
  const std::span<const uint8_t> b = r.bytes();
  // The bitmap must start inside the record.
  if (b.size() <= dibWord * 2) return true;
  const std::optional<Dib> dib = readDib(b.subspan(dibWord * 2));
  if (!dib) return true;  // an unreadable bitmap is left out, the rest of the picture still drawn
  // Pixels are paid for as soon as the header reads, even when the source area then turns out
  // empty.
  if (!spend(m_pixels, uint64_t(dib->width) * uint64_t(dib->height), PlayLimits::kBitmapPixels)) return false;
  if (sw == 0 || sh == 0) return true;  // an empty source copies nothing
  sw = std::abs(sw);                    // mirrored copies are drawn unmirrored
  sh = std::abs(sh);
  // Example: in a bottom-up bitmap 10 rows high, sy 2 with sh 3 gives top 5, counted from the top
  // row.
  const double top = dib->bottomUp ? dib->height - sy - sh : sy;
  m_canvas.bitmap(dest, *dib, RectF{sx, top, sx + sw, top + sh}, rop);
  return true;
}

void Player::patternFill(RectF dest, uint32_t rop) {
  switch (rop) {
    case 0x00F00021: m_canvas.fill(dest, brush()); break;                                         // PATCOPY
    case 0x00000042: m_canvas.fill(dest, Brush{Brush::Style::Solid, Rgb{0, 0, 0}}); break;        // BLACKNESS
    case 0x00FF0062: m_canvas.fill(dest, Brush{Brush::Style::Solid, Rgb{255, 255, 255}}); break;  // WHITENESS
    default: break;  // operations on what is already drawn are left out
  }
}

}  // namespace

// metafileFrame's window search stops at these. MoveTo is not among them, since it only moves the
// position.
bool isDrawingRecord(uint16_t function) {
  switch (function) {
    case fn::LineTo:
    case fn::Polyline:
    case fn::Polygon:
    case fn::PolyPolygon:
    case fn::Rectangle:
    case fn::RoundRect:
    case fn::Ellipse:
    case fn::Arc:
    case fn::Pie:
    case fn::Chord:
    case fn::TextOut:
    case fn::ExtTextOut:
    case fn::PatBlt:
    case fn::DIBBitBlt:
    case fn::DIBStretchBlt:
    case fn::StretchDIB:
    case fn::SetDIBitsToDevice: return true;
    default: return false;
  }
}

base::Status playRecords(std::span<const uint8_t> bytes, const MetafileHeader& header, const Frame& frame,
                         Canvas& canvas, const RectF& box) {
  Player player(header, frame, canvas, box);
  RecordReader reader(bytes, header.recordsOffset);
  uint64_t records = 0;
  while (const std::optional<Record> r = reader.next()) {
    // A record is counted before it is played and the canvas is checked after, so the record that
    // crosses a limit is the last one handled.
    if (++records > PlayLimits::kRecords || !player.play(*r) || canvas.exhausted()) {
      return base::Status::invalidInput("The metafile asks for more work than a picture may take.");
    }
  }
  // Damage is reported only after every record before it has been drawn.
  if (reader.damaged()) return base::Status::invalidInput("A record of the metafile runs past its end.");
  return {};
}

}  // namespace velmora::metafile
