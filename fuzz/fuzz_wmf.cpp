// One input is one metafile: its size is read and it is played onto a canvas
// that checks what a painter would be handed (finite coordinates within the
// limit, ordered rectangles, bitmaps whose every byte can be read) and touches
// every byte of every bitmap, so a read outside the input shows up under ASan.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/metafile/metafile_dc.h"
#include "platform/metafile/metafile_dib.h"
#include "platform/metafile/metafile_player.h"

namespace {

using namespace velmora::metafile;

// Traps rather than returning, so the fuzzer reports a crash at the exact check that failed.
void check(bool ok) {
  if (!ok) __builtin_trap();
}

// NaN and infinity fail isfinite. Finite values beyond kCoordinateLimit in magnitude also fail.
void checkValue(double v) { check(std::isfinite(v) && std::abs(v) <= kCoordinateLimit); }
void checkPoint(PointF p) {
  checkValue(p.x);
  checkValue(p.y);
}
// The corners must pass and the rectangle must be ordered. Left 10 with right 5 traps.
void checkRect(const RectF& r) {
  checkPoint({r.left, r.top});
  checkPoint({r.right, r.bottom});
  check(r.left <= r.right && r.top <= r.bottom);
}
void checkPen(const Pen& pen) { check(std::isfinite(pen.width) && pen.width >= 0); }

// The canvas playMetafile draws onto. Every override traps on arguments a painter could not take,
// and touched sums text characters and bitmap bytes so those reads stay live.
class CheckingCanvas : public Canvas {
 public:
  uint32_t touched = 0;

  void setClip(const std::optional<RectF>& clip) override {
    if (clip) checkRect(*clip);
  }
  void polyline(std::span<const PointF> points, const Pen& pen) override {
    check(!points.empty());
    for (PointF p : points) checkPoint(p);
    checkPen(pen);
  }
  void polygons(std::span<const std::vector<PointF>> outlines, const Pen& pen, const Brush&, bool) override {
    // An empty outline is passed on as the single point kOrigin, so polyline's non-empty check
    // does not trap on it. Empty outlines are allowed in polygons, but not in polyline calls made
    // by the player.
    for (const std::vector<PointF>& o : outlines) polyline(o.empty() ? std::span<const PointF>(&kOrigin, 1) : o, pen);
  }
  void rectangle(const RectF& r, double cw, double ch, const Pen& pen, const Brush&) override {
    checkRect(r);
    // Corner width and height, checked as finite and non-negative.
    check(cw >= 0 && ch >= 0 && std::isfinite(cw) && std::isfinite(ch));
    checkPen(pen);
  }
  void ellipse(const RectF& r, const Pen& pen, const Brush&) override {
    checkRect(r);
    checkPen(pen);
  }
  void arc(ArcKind, const RectF& r, double start, double span, const Pen& pen, const Brush&) override {
    checkRect(r);
    // The start angle may be any finite value, but the span must lie in (0, 360].
    check(std::isfinite(start) && span > 0 && span <= 360);
    checkPen(pen);
  }
  void text(const TextRun& run) override {
    checkPoint(run.origin);
    // Advances are either absent or one per character of the run.
    check(!run.text.empty() && (run.advances.empty() || run.advances.size() == run.text.size()));
    check(std::isfinite(run.font.height) && run.font.height >= 0);
    for (char32_t c : run.text) touched += uint32_t(c);
    if (run.opaqueRect) checkRect(*run.opaqueRect);
  }
  void bitmap(const RectF& dest, const Dib& dib, const RectF& source, uint32_t) override {
    checkRect(dest);
    check(dib.width > 0 && dib.height > 0 && dib.bitsOffset <= dib.bytes.size());
    // The product is taken in 64 bits so a large width times height cannot wrap below
    // kMaxBitmapPixels.
    check(uint64_t(dib.width) * uint64_t(dib.height) <= kMaxBitmapPixels);
    check(std::isfinite(source.left) && std::isfinite(source.top));
    for (uint8_t b : bitmapFileBytes(dib)) touched += b;
  }
  void fill(const RectF& r, const Brush&) override { checkRect(r); }

 private:
  // Static, so the one-element span built over it in polygons stays valid.
  static constexpr PointF kOrigin{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  // An unreadable size is allowed. A size that is given must have each side in [1,
  // kMaxPictureSide].
  const std::optional<PixelSize> pictureSize = metafileSize(bytes);
  if (pictureSize)
    check(pictureSize->width >= 1 && pictureSize->width <= kMaxPictureSide && pictureSize->height >= 1 &&
          pictureSize->height <= kMaxPictureSide);
  CheckingCanvas canvas;
  // Played into the area {0, 0, 300, 200}. A failed play is not a crash, and its result feeds only
  // the return value.
  const bool played = playMetafile(bytes, canvas, {0, 0, 300, 200}).isOk();
  return canvas.touched == 0xDEADBEEFu && played && size == 1;  // keeps the reads from being optimised away
}
