#pragma once
// The drawing state a metafile's records change, as a device context holds it:
// mapping (map mode, window, viewport), selected pen, brush and font in the
// picture's units, colours and modes, current position and clip.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/metafile/metafile_canvas.h"

namespace velmora::metafile {

// Map modes as recorded.
inline constexpr uint16_t kMapText = 1;
inline constexpr uint16_t kMapIsotropic = 7;
inline constexpr uint16_t kMapAnisotropic = 8;

struct LogPen {
  uint16_t style = 0;  // PS_SOLID 0 ... PS_NULL 5, PS_INSIDEFRAME 6
  int16_t width = 0;
  Rgb color;
};

struct LogBrush {
  uint16_t style = 0;  // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2, patterns above
  Rgb color{255, 255, 255};
  uint16_t hatch = 0;
};

struct LogFont {
  int16_t height = 0;  // < 0: character (em) height, > 0: cell height, 0: the default
  int16_t width = 0;
  int16_t escapement = 0;  // tenths of a degree
  int16_t weight = 0;
  bool italic = false, underline = false, strikeOut = false;
  uint8_t charset = 0;
  std::string face;  // as recorded (cp1252)
};

struct DcState {
  uint16_t mapMode = kMapAnisotropic;
  PointF windowOrg, windowExt{1, 1}, viewportOrg, viewportExt{1, 1};
  bool viewportOrgSet = false, viewportExtSet = false;
  LogPen pen;
  LogBrush brush;
  LogFont font;
  Rgb textColor, backColor{255, 255, 255};
  bool opaque = true;
  bool winding = false;
  uint16_t textAlign = 0;
  PointF position;            // in the picture's units
  std::optional<RectF> clip;  // in canvas pixels
};

// x' = scaleX * x + offsetX, likewise y: from the picture's units to canvas pixels.
struct Affine {
  double scaleX = 1, offsetX = 0, scaleY = 1, offsetY = 0;
};

// The mapping of `dc` within `frame` (picture units, unitsPerInch) stretched onto `box`.
Affine deviceMapping(const DcState& dc, const RectF& frame, double unitsPerInch, const RectF& box);

// Points far outside any page are pulled in, so a painter never meets coordinates it overflows on.
inline constexpr double kCoordinateLimit = 4e6;

class Mapper {
 public:
  explicit Mapper(const Affine& a) : m_a(a) {}
  PointF point(double x, double y) const;
  // A rectangle from two corners, normalised.
  RectF rect(double x1, double y1, double x2, double y2) const;
  double width(double logical) const;   // a length along x, in pixels (>= 0)
  double height(double logical) const;  // a length along y, in pixels (>= 0)
  bool flipsY() const { return m_a.scaleY < 0; }

 private:
  Affine m_a;
};

Pen devicePen(const LogPen& pen, const Mapper& m);
Brush deviceBrush(const LogBrush& brush);
Font deviceFont(const LogFont& font, const Mapper& m);

}  // namespace velmora::metafile
