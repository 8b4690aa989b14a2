#pragma once
// What the metafile player draws on. The player resolves the records, the
// selected objects and the mapping modes; a canvas only paints shapes, text
// and bitmaps already placed in its own pixels (y down).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora::metafile {

struct PointF {
  double x = 0;
  double y = 0;
};

// left <= right and top <= bottom: the player normalises every rectangle.
struct RectF {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Pen {
  enum class Style : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, None };
  Style style = Style::Solid;
  double width = 0;  // 0: the thinnest line the device draws
  Rgb color;
};

struct Brush {
  enum class Style : uint8_t { Solid, None, Hatched, Pattern };
  Style style = Style::Solid;
  Rgb color{255, 255, 255};
  uint16_t hatch = 0;  // HS_HORIZONTAL 0 ... HS_DIAGCROSS 5
};

struct Font {
  double height = 0;  // pixels; the em height, or the cell height when cellHeight
  bool cellHeight = false;
  double width = 0;  // average character width in pixels; 0 = the font's own
  double angle = 0;  // degrees, counterclockwise
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool symbol = false;  // symbol character set: bytes are glyph codes, not cp1252
  std::string face;     // UTF-8
};

// Text alignment bits as the records give them.
inline constexpr uint16_t kAlignRight = 0x0002;
inline constexpr uint16_t kAlignCenter = 0x0006;
inline constexpr uint16_t kAlignBottom = 0x0008;
inline constexpr uint16_t kAlignBaseline = 0x0018;

struct TextRun {
  PointF origin;  // the reference point the alignment refers to
  std::u32string text;
  std::vector<double> advances;  // pixels per character, or empty for the font's own
  Font font;
  Rgb color;
  Rgb background;
  bool opaque = false;              // the background mode fills behind the characters
  std::optional<RectF> opaqueRect;  // filled with the background colour first, in either mode
  std::optional<RectF> clipRect;
  uint16_t align = 0;
};

// A device-independent bitmap already checked: header, palette and bits lie
// inside `bytes`.
struct Dib {
  std::span<const uint8_t> bytes;  // info header, palette, bits
  uint32_t bitsOffset = 0;         // from the start of `bytes`
  int32_t width = 0;
  int32_t height = 0;  // positive
  bool bottomUp = true;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void setClip(const std::optional<RectF>& clip) = 0;
  virtual void polyline(std::span<const PointF> points, const Pen& pen) = 0;
  // Several closed outlines filled together; winding or alternate (even-odd) fill.
  virtual void polygons(std::span<const std::vector<PointF>> outlines, const Pen& pen, const Brush& brush,
                        bool winding) = 0;
  virtual void rectangle(const RectF& r, double cornerWidth, double cornerHeight, const Pen& pen,
                         const Brush& brush) = 0;
  virtual void ellipse(const RectF& r, const Pen& pen, const Brush& brush) = 0;
  // An elliptic arc from startAngle sweeping spanAngle degrees counterclockwise;
  // a pie joins its ends to the centre, a chord joins them to each other.
  enum class ArcKind : uint8_t { Arc, Pie, Chord };
  virtual void arc(ArcKind kind, const RectF& r, double startAngle, double spanAngle, const Pen& pen,
                   const Brush& brush) = 0;
  virtual void text(const TextRun& run) = 0;
  // Source rectangle in the bitmap's pixels from its top row; raster operation as recorded.
  virtual void bitmap(const RectF& dest, const Dib& dib, const RectF& source, uint32_t rasterOp) = 0;
  virtual void fill(const RectF& r, const Brush& brush) = 0;
  // True once the canvas has spent the time it allows a picture; playing stops there.
  virtual bool exhausted() const { return false; }
};

}  // namespace velmora::metafile
