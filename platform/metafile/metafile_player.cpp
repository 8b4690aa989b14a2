/*
 * Works out a metafile's frame and pixel size, and starts playback. The frame comes from the
 * placeable header when its bounds are not empty. Otherwise it comes from a window the records set
 * in a scalable map mode before any drawing record. Failing both, it is the union of everything a
 * dry run draws onto a BoundsCanvas. metafileSize turns that frame into 96 dpi pixels, and
 * playMetafile passes the same frame to playRecords, so the size and the drawing agree.
 */
#include "platform/metafile/metafile_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/metafile/metafile_dc.h"
#include "platform/metafile/metafile_format.h"
#include "platform/metafile/metafile_records.h"

namespace velmora::metafile {
namespace {

// A bare metafile's frame: the window its records set before the first
// drawing, when they set one in a scalable map mode.
std::optional<RectF> windowBeforeDrawing(std::span<const uint8_t> bytes, const MetafileHeader& header) {
  RecordReader reader(bytes, header.recordsOffset);
  DcState dc;
  bool extentSet = false;
  // At most 4096 records are read, so a file that sets its window later than that is treated as
  // setting none.
  for (int seen = 0; seen < 4096; ++seen) {
    const std::optional<Record> r = reader.next();
    // Any drawing record ends the search, so window settings made after something is drawn never
    // define the frame.
    if (!r || isDrawingRecord(r->function())) break;
    if (r->function() == fn::SetMapMode) dc.mapMode = r->u16(0);
    if (r->function() == fn::SetWindowOrg) dc.windowOrg = {double(r->i16(1)), double(r->i16(0))};
    // A zero extent is ignored, as during playback, so it never yields an empty frame.
    if (r->function() == fn::SetWindowExt && r->i16(0) != 0 && r->i16(1) != 0) {
      dc.windowExt = {double(r->i16(1)), double(r->i16(0))};
      extentSet = true;
    }
  }
  // Only the anisotropic and isotropic modes count; a window set under any other map mode does not
  // become the frame.
  if (!extentSet || (dc.mapMode != kMapAnisotropic && dc.mapMode != kMapIsotropic)) return std::nullopt;
  return RectF{dc.windowOrg.x, dc.windowOrg.y, dc.windowOrg.x + dc.windowExt.x, dc.windowOrg.y + dc.windowExt.y};
}

// Collects the extent of everything drawn, for a bare metafile that sets no window.
class BoundsCanvas : public Canvas {
 public:
  std::optional<RectF> bounds;

  void setClip(const std::optional<RectF>&) override {}
  void polyline(std::span<const PointF> points, const Pen&) override { addPoints(points); }
  void polygons(std::span<const std::vector<PointF>> outlines, const Pen&, const Brush&, bool) override {
    for (const std::vector<PointF>& o : outlines) addPoints(o);
  }
  void rectangle(const RectF& r, double, double, const Pen&, const Brush&) override { add(r); }
  void ellipse(const RectF& r, const Pen&, const Brush&) override { add(r); }
  void arc(ArcKind, const RectF& r, double, double, const Pen&, const Brush&) override { add(r); }
  void text(const TextRun& run) override {
    const double h = run.font.height;
    // Text has no measured size here: the box runs one font height above and below the origin, and
    // 0.6 height per character wide. For example, height 10 and 5 characters give a width of 30.
    add({run.origin.x, run.origin.y - h, run.origin.x + h * 0.6 * double(run.text.size()), run.origin.y + h});
  }
  void bitmap(const RectF& dest, const Dib&, const RectF&, uint32_t) override { add(dest); }
  void fill(const RectF& r, const Brush&) override { add(r); }

 private:
  void addPoints(std::span<const PointF> points) {
    for (const PointF& p : points) add({p.x, p.y, p.x, p.y});
  }
  // The first shape seeds the bounds and later ones widen them to the union, so a run that draws
  // nothing leaves bounds unset.
  void add(const RectF& r) {
    if (!bounds) {
      bounds = r;
      return;
    }
    bounds = RectF{std::min(bounds->left, r.left), std::min(bounds->top, r.top), std::max(bounds->right, r.right),
                   std::max(bounds->bottom, r.bottom)};
  }
};

// Only zero width or height counts as empty; a mirrored frame with left > right is still a frame.
bool emptyFrame(const RectF& r) { return r.left == r.right || r.top == r.bottom; }

}  // namespace

std::optional<Frame> metafileFrame(std::span<const uint8_t> bytes) {
  const std::optional<MetafileHeader> header = readMetafileHeader(bytes);
  if (!header) return std::nullopt;
  if (header->placeable) {
    const RectF bounds{double(header->left), double(header->top), double(header->right), double(header->bottom)};
    // A unit count of zero falls back to 1440 per inch.
    const double inch = header->unitsPerInch == 0 ? 1440 : header->unitsPerInch;
    // Empty placeable bounds fall through to the bare-file rules below.
    if (!emptyFrame(bounds)) return Frame{bounds, inch};
  }
  if (std::optional<RectF> window = windowBeforeDrawing(bytes, *header)) return Frame{*window, 96};
  BoundsCanvas bounds;
  // Frame and box are the same unit square, so stretching frame onto box adds no scaling and the
  // collected bounds stay in the records' own units.
  const RectF unit{0, 0, 1, 1};
  // Only the bounds of what is drawn matter here; a damaged tail still has some.
  playRecords(bytes, *header, Frame{unit, 96}, bounds, unit).ignoreError();
  if (!bounds.bounds || emptyFrame(*bounds.bounds)) return std::nullopt;
  return Frame{*bounds.bounds, 96};
}

std::optional<PixelSize> metafileSize(std::span<const uint8_t> bytes) {
  const std::optional<Frame> frame = metafileFrame(bytes);
  if (!frame) return std::nullopt;
  // Example: 1440 by 720 units at 1440 per inch give 96 by 48 pixels; abs lets a mirrored frame
  // count by its size.
  const double w = std::abs(frame->bounds.width()) * 96 / frame->unitsPerInch;
  const double h = std::abs(frame->bounds.height()) * 96 / frame->unitsPerInch;
  // This only ever shrinks. Example: 32000 by 100 units at 1 per inch are 3072000 by 9600 pixels,
  // and shrinking by 16384/3072000 gives 16384 by 51. The max with 1 keeps a thin side from
  // rounding to zero.
  const double shrink = std::min(1.0, kMaxPictureSide / std::max(w, h));
  return PixelSize{std::max(1, int(w * shrink + 0.5)), std::max(1, int(h * shrink + 0.5))};
}

base::Status playMetafile(std::span<const uint8_t> bytes, Canvas& canvas, const RectF& box) {
  const std::optional<MetafileHeader> header = readMetafileHeader(bytes);
  // The frame is computed only when the header reads, and a picture with no frame is refused like
  // bytes that are not a metafile.
  const std::optional<Frame> frame = header ? metafileFrame(bytes) : std::nullopt;
  if (!frame) return base::Status::invalidInput("The bytes are not a Windows metafile.");
  return playRecords(bytes, *header, *frame, canvas, box);
}

}  // namespace velmora::metafile
