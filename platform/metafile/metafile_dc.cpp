/*
 * Turns recorded device-context state into canvas terms. frameMapping builds the logical-to-frame
 * transform from the map mode, window and viewport, and deviceMapping stretches that frame onto
 * the canvas box. Mapper applies the result and clamps every output to kCoordinateLimit. devicePen
 * and deviceFont use the same Mapper for pen widths and font sizes, so both scale with the
 * picture.
 */
#include "platform/metafile/metafile_dc.h"

#include <algorithm>
#include <cmath>

#include "platform/base/cp1252.h"

namespace velmora::metafile {
namespace {

// Picture units per logical unit for the fixed map modes, as a fraction of an inch
// (0 for the modes whose logical unit is one device unit).
double unitsPerLogicalInch(uint16_t mapMode) {
  // Each case gives the logical units in one inch. With a frame of 1440 units per inch, mode 2
  // (254 per inch) maps one logical unit to 1440 / 254, about 5.67 frame units.
  switch (mapMode) {
    case 2: return 254;   // 0.1 mm
    case 3: return 2540;  // 0.01 mm
    case 4: return 100;   // 0.01 inch
    case 5: return 1000;  // 0.001 inch
    case 6: return 1440;  // twips
    default: return 0;
  }
}

// A zero denominator gives 1 instead of an infinite or NaN scale, so a zero window extent or an
// empty frame leaves that axis unscaled.
double safeRatio(double a, double b) { return b == 0 ? 1 : a / b; }

// Logical units to frame units: the window onto the viewport (or onto the frame
// itself while the records set no viewport).
Affine frameMapping(const DcState& dc, const RectF& frame, double unitsPerInch) {
  const bool scalable = dc.mapMode == kMapIsotropic || dc.mapMode == kMapAnisotropic;
  // Without a recorded viewport extent, the scalable modes take the frame's size as the extent
  // and, unless an origin was set, its top-left corner as the origin; other modes default the
  // origin to 0, 0.
  const bool implicitViewport = scalable && !dc.viewportExtSet;
  const PointF vpExt = implicitViewport ? PointF{frame.right - frame.left, frame.bottom - frame.top} : dc.viewportExt;
  PointF vpOrg = dc.viewportOrg;
  if (!dc.viewportOrgSet) vpOrg = implicitViewport ? PointF{frame.left, frame.top} : PointF{};
  double sx = 1, sy = 1;
  if (scalable) {
    sx = safeRatio(vpExt.x, dc.windowExt.x);
    sy = safeRatio(vpExt.y, dc.windowExt.y);
    // Isotropic keeps both axes at the smaller magnitude, each with its own sign: a viewport of
    // 200 x 100 over a window of 100 x 100 gives 2 and 1, then 1 and 1.
    if (dc.mapMode == kMapIsotropic) {
      const double s = std::min(std::abs(sx), std::abs(sy));
      sx = std::copysign(s, sx);
      sy = std::copysign(s, sy);
    }
  } else if (const double perInch = unitsPerLogicalInch(dc.mapMode); perInch > 0) {
    sx = unitsPerInch / perInch;
    sy = -sx;  // these modes count y upwards
  }
  // The offsets send windowOrg onto vpOrg.
  return {sx, vpOrg.x - sx * dc.windowOrg.x, sy, vpOrg.y - sy * dc.windowOrg.y};
}

double clampCoordinate(double v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

}  // namespace

Affine deviceMapping(const DcState& dc, const RectF& frame, double unitsPerInch, const RectF& box) {
  const Affine f = frameMapping(dc, frame, unitsPerInch);
  // Frame units to box pixels: a frame 1000 wide drawn into a box 200 wide gives bx 0.2, and the
  // frame's left edge lands on box.left.
  const double bx = safeRatio(box.right - box.left, frame.right - frame.left);
  const double by = safeRatio(box.bottom - box.top, frame.bottom - frame.top);
  return {f.scaleX * bx, box.left + (f.offsetX - frame.left) * bx, f.scaleY * by,
          box.top + (f.offsetY - frame.top) * by};
}

PointF Mapper::point(double x, double y) const {
  return {clampCoordinate(m_a.scaleX * x + m_a.offsetX), clampCoordinate(m_a.scaleY * y + m_a.offsetY)};
}

RectF Mapper::rect(double x1, double y1, double x2, double y2) const {
  const PointF a = point(x1, y1);
  const PointF b = point(x2, y2);
  // The corners are re-sorted because a negative scale, such as the upward y of the fixed modes,
  // swaps top and bottom.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

double Mapper::width(double logical) const { return std::abs(clampCoordinate(m_a.scaleX * logical)); }
double Mapper::height(double logical) const { return std::abs(clampCoordinate(m_a.scaleY * logical)); }

Pen devicePen(const LogPen& pen, const Mapper& m) {
  Pen p;
  // Only the low four bits choose the dash pattern; inside-frame (6) and any other value draw
  // solid.
  switch (pen.style & 0x0F) {
    case 1: p.style = Pen::Style::Dash; break;
    case 2: p.style = Pen::Style::Dot; break;
    case 3: p.style = Pen::Style::DashDot; break;
    case 4: p.style = Pen::Style::DashDotDot; break;
    case 5: p.style = Pen::Style::None; break;
    default: p.style = Pen::Style::Solid; break;  // solid, inside frame, user styles
  }
  p.width = m.width(pen.width);
  p.color = pen.color;
  return p;
}

Brush deviceBrush(const LogBrush& brush) {
  Brush b;
  b.color = brush.color;
  b.hatch = brush.hatch;
  switch (brush.style) {
    case 0: b.style = Brush::Style::Solid; break;
    case 1: b.style = Brush::Style::None; break;
    case 2: b.style = Brush::Style::Hatched; break;
    default: b.style = Brush::Style::Pattern; break;
  }
  return b;
}

Font deviceFont(const LogFont& font, const Mapper& m) {
  constexpr double kDefaultHeight = 12;  // pixels, for a font that asks for "the default"
  Font f;
  // A negative recorded height is an em height and a positive one a cell height; m.height returns
  // the magnitude either way.
  f.height = font.height == 0 ? kDefaultHeight : m.height(font.height);
  f.cellHeight = font.height > 0;
  f.width = m.width(font.width);
  // Escapement 900 becomes 90 degrees.
  f.angle = font.escapement / 10.0;
  f.weight = font.weight <= 0 ? 400 : std::min<int>(font.weight, 1000);
  f.italic = font.italic;
  f.underline = font.underline;
  f.strikeOut = font.strikeOut;
  f.symbol = font.charset == 2;
  f.face = base::cp1252ToUtf8(font.face);
  return f;
}

}  // namespace velmora::metafile
