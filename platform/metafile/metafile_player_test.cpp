/*
 * Checks playback end to end by building small metafiles, playing them into a logging canvas and
 * comparing the log text. RecordingCanvas turns each canvas call into one line with rounded
 * coordinates, so expected strings show mapped geometry directly. CountingCanvas only counts
 * polyline points, and can report itself exhausted to test stopping. play wraps playMetafile with
 * a 100 by 100 box by default and passes the status back through an optional flag.
 */
#include "platform/metafile/metafile_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/metafile/metafile_dib.h"
#include "platform/metafile/metafile_records.h"
#include "platform/metafile/testing/metafile_builder.h"

namespace velmora::metafile {
namespace {

using testing::MetafileBuilder;

// Writes every call as one line of text, coordinates rounded to whole pixels.
class RecordingCanvas : public Canvas {
 public:
  // Collects the whole call history; play returns its text.
  std::ostringstream log;

  void setClip(const std::optional<RectF>& clip) override {
    log << "clip";
    if (clip) log << ' ' << rect(*clip);
    log << '\n';
  }
  void polyline(std::span<const PointF> points, const Pen& pen) override {
    log << "polyline";
    for (const PointF& p : points) log << ' ' << point(p);
    log << " pen " << int(pen.style) << '/' << std::lround(pen.width) << '\n';
  }
  void polygons(std::span<const std::vector<PointF>> outlines, const Pen&, const Brush& brush, bool winding) override {
    log << "polygons";
    for (const std::vector<PointF>& o : outlines) log << ' ' << o.size();
    log << (winding ? " winding" : " alternate") << " brush " << int(brush.style) << '\n';
  }
  void rectangle(const RectF& r, double cw, double ch, const Pen& pen, const Brush& brush) override {
    log << "rectangle " << rect(r) << " corner " << std::lround(cw) << ',' << std::lround(ch) << " pen "
        << std::lround(pen.width) << " brush " << int(brush.style) << ' ' << int(brush.color.r) << ','
        << int(brush.color.g) << ',' << int(brush.color.b) << '\n';
  }
  void ellipse(const RectF& r, const Pen&, const Brush&) override { log << "ellipse " << rect(r) << '\n'; }
  void arc(ArcKind kind, const RectF& r, double start, double span, const Pen&, const Brush&) override {
    log << "arc " << int(kind) << ' ' << rect(r) << ' ' << std::lround(start) << '+' << std::lround(span) << '\n';
  }
  void text(const TextRun& run) override {
    log << "text " << point(run.origin) << " \"";
    // Code points below 128 print as themselves and others as U+ and the decimal value, so a line
    // shows whether a byte went through the code page.
    for (char32_t c : run.text) log << (c < 128 ? std::string(1, char(c)) : "U+" + std::to_string(uint32_t(c)));
    log << "\" " << run.font.face << ' ' << std::lround(run.font.height) << (run.font.symbol ? " symbol" : "")
        << " align " << run.align;
    for (double a : run.advances) log << ' ' << std::lround(a);
    log << '\n';
  }
  void bitmap(const RectF& dest, const Dib& dib, const RectF& source, uint32_t) override {
    log << "bitmap " << rect(dest) << " of " << dib.width << 'x' << dib.height << " from " << rect(source) << '\n';
  }
  void fill(const RectF& r, const Brush&) override { log << "fill " << rect(r) << '\n'; }

 private:
  static std::string point(PointF p) {
    return std::to_string(std::lround(p.x)) + ',' + std::to_string(std::lround(p.y));
  }
  // Rectangles print as left,top-right,bottom.
  static std::string rect(const RectF& r) { return point({r.left, r.top}) + '-' + point({r.right, r.bottom}); }
};

// Counts points only, for files too large to log.
struct CountingCanvas : Canvas {
  uint64_t points = 0;
  // Starts at the largest value, so the canvas is never exhausted unless a test lowers it.
  uint64_t pointsAllowed = UINT64_MAX;  // a canvas that runs out of time after this many
  // playRecords checks this after each record, so a record's points are all counted before
  // playback stops.
  bool exhausted() const override { return points >= pointsAllowed; }
  void setClip(const std::optional<RectF>&) override {}
  void polyline(std::span<const PointF> p, const Pen&) override { points += p.size(); }
  void polygons(std::span<const std::vector<PointF>>, const Pen&, const Brush&, bool) override {}
  void rectangle(const RectF&, double, double, const Pen&, const Brush&) override {}
  void ellipse(const RectF&, const Pen&, const Brush&) override {}
  void arc(ArcKind, const RectF&, double, double, const Pen&, const Brush&) override {}
  void text(const TextRun&) override {}
  void bitmap(const RectF&, const Dib&, const RectF&, uint32_t) override {}
  void fill(const RectF&, const Brush&) override {}
};

std::string play(const std::vector<uint8_t>& wmf, RectF box = {0, 0, 100, 100}, bool* ok = nullptr) {
  RecordingCanvas canvas;
  const base::Status s = playMetafile(wmf, canvas, box);
  if (ok) *ok = s.isOk();
  return canvas.log.str();
}

// The rectangle 0,0-1000,1000 of the picture's units as the box shows it.
struct MappingCase {
  const char* name;
  std::vector<uint8_t> wmf;
  const char* drawn;
};

TEST(MetafilePlayerTest, MapsThePictureOntoTheBox) {
  // Every case draws the same 1000-unit square, so only the frame and mapping differ between
  // expectations.
  const auto square = [](MetafileBuilder b) { return b.rectangle(0, 0, 1000, 1000); };
  // In the first case, bounds of 1000 by 2000 stretched onto the 100 box scale x by 0.1 and y by
  // 0.05, giving 0,0-100,50. In the offset-origin case the frame runs from -1000 to 3000, so 0
  // maps to 25 and 1000 to 50. In the last case the drawn rectangle is itself the frame, so it
  // fills the box.
  const MappingCase cases[] = {
      {"placeable bounds are the window", square(MetafileBuilder()).placeable(0, 0, 1000, 2000, 1440),
       "rectangle 0,0-100,50"},
      {"the records' window overrides bounds in other units (as RTF pictures have)",
       square(MetafileBuilder().windowOrg(0, 0).windowExt(2000, 1000)).placeable(0, 0, 5080, 2540, 2540),
       "rectangle 0,0-50,100"},
      {"bare file: its window with an offset origin",
       square(MetafileBuilder().windowOrg(-1000, -1000).windowExt(4000, 4000)).bare(), "rectangle 25,25-50,50"},
      {"a negative extent counts y upwards", square(MetafileBuilder().windowOrg(0, 2000).windowExt(2000, -2000)).bare(),
       "rectangle 0,50-50,100"},
      {"isotropic keeps the aspect",
       square(MetafileBuilder().mapMode(7).windowExt(1000, 2000).viewportExt(1000, 1000))
           .placeable(0, 0, 1000, 1000, 1000),
       "rectangle 0,0-50,50"},
      {"a fixed map mode counts in its own units, y upwards",
       square(MetafileBuilder().mapMode(6).windowOrg(0, 1440)).placeable(0, 0, 2000, 2000, 1000),
       "rectangle 0,15-35,50"},
      {"the records' viewport scales inside the frame",
       square(MetafileBuilder().windowExt(1000, 1000).viewportExt(500, 500)).placeable(0, 0, 1000, 1000, 1440),
       "rectangle 0,0-50,50"},
      {"bare file without a window: the bounds of its drawing", MetafileBuilder().rectangle(100, 100, 300, 200).bare(),
       "rectangle 0,0-100,100"},
  };
  for (const MappingCase& c : cases) {
    // Every rectangle here uses the default pen and a white brush of style 0, which the common
    // suffix pins down.
    EXPECT_EQ(play(c.wmf), std::string(c.drawn) + " corner 0,0 pen 0 brush 0 255,255,255\n") << c.name;
  }
}

// Extents are scaled by 30000 over 1 again and again. The player keeps only results between 1e-3
// and 1e9, so the printed numbers stay finite.
TEST(MetafilePlayerTest, RepeatedScalingStaysFinite) {
  MetafileBuilder b;
  b.windowExt(100, 100).pen(0, 0, 0).select(0).font(-10, 400, "Arial").select(1);
  for (int i = 0; i < 100; ++i) b.record(fn::ScaleViewportExt, {1, 30000, 1, 30000});
  b.rectangle(0, 0, 1, 1).textOut(0, 0, "a");
  for (int i = 0; i < 200; ++i) b.record(fn::ScaleWindowExt, {30000, 1, 30000, 1});
  b.rectangle(0, 0, 1, 1);
  // Far past any page, but finite: the scalings that would overflow are ignored.
  EXPECT_EQ(play(b.bare()),
            "rectangle 0,0-4000000,4000000 corner 0,0 pen 0 brush 0 255,255,255\n"
            "text 0,0 \"a\" Arial 4000000 align 0\n"
            "rectangle 0,0-4000000,4000000 corner 0,0 pen 0 brush 0 255,255,255\n");
}

TEST(MetafilePlayerTest, RoundedCornersScaleWithTheMapping) {
  // A 200 by 100 window on a 100 box halves x only, so the rectangle becomes 0,0-50,50 and the
  // corner sizes 40,20 become 20,20.
  const std::vector<uint8_t> wmf = MetafileBuilder().windowExt(200, 100).roundRect(0, 0, 100, 50, 40, 20).bare();
  EXPECT_EQ(play(wmf), "rectangle 0,0-50,50 corner 20,20 pen 0 brush 0 255,255,255\n");
}

TEST(MetafilePlayerTest, SizeAtScreenResolution) {
  const auto size = [](const std::vector<uint8_t>& wmf) {
    const std::optional<PixelSize> s = metafileSize(wmf);
    return s ? std::to_string(s->width) + "x" + std::to_string(s->height) : std::string("none");
  };
  const MetafileBuilder dot = MetafileBuilder().rectangle(0, 0, 10, 10);
  EXPECT_EQ(size(dot.placeable(0, 0, 1440, 720, 1440)), "96x48");
  EXPECT_EQ(size(dot.placeable(0, 0, 2540, 5080, 2540)), "96x192");  // hundredths of a millimetre
  // The window comes from the records, and its negative width counts by its absolute size, giving
  // 300 by 200 at 96 units per inch.
  EXPECT_EQ(size(MetafileBuilder().windowOrg(50, 50).windowExt(-300, 200).rectangle(0, 0, 1, 1).bare()), "300x200");
  EXPECT_EQ(size(dot.placeable(0, 0, 32000, 100, 1)), "16384x51");  // shrunk to a side a painter can hold
  EXPECT_EQ(size(MetafileBuilder().bare()), "none");                // nothing drawn, no window
  // Three bytes cannot hold a header.
  EXPECT_EQ(size({1, 2, 3}), "none");
}

// Colours are given with red in the low byte. Deleting slot 0 frees it, so the blue brush reuses 0
// rather than taking 2. Selecting green inside SaveDC and then RestoreDC -1 brings back blue and
// the unclipped state, which is logged as a bare clip line.
TEST(MetafilePlayerTest, ObjectsTakeTheLowestFreeSlotAndStatesAreRestored) {
  const std::vector<uint8_t> wmf = MetafileBuilder()
                                       .windowExt(100, 100)
                                       .brush(0, 0x0000FF)  // slot 0: red
                                       .brush(0, 0x00FF00)  // slot 1: green
                                       .remove(0)
                                       .brush(0, 0xFF0000)  // slot 0 again: blue
                                       .select(0)
                                       .record(fn::SaveDC, {})
                                       .select(1)
                                       .record(fn::IntersectClipRect, {50, 50, 0, 0})
                                       .rectangle(0, 0, 10, 10)
                                       .record(fn::RestoreDC, {-1})
                                       .select(7)  // no such object: nothing changes
                                       .rectangle(0, 0, 10, 10)
                                       .bare();
  // IntersectClipRect words are bottom, right, top, left, so {50, 50, 0, 0} clips to 0,0-50,50.
  EXPECT_EQ(play(wmf),
            "clip 0,0-50,50\n"
            "rectangle 0,0-10,10 corner 0,0 pen 0 brush 0 0,255,0\n"
            "clip\n"
            "rectangle 0,0-10,10 corner 0,0 pen 0 brush 0 0,0,255\n");
}

TEST(MetafilePlayerTest, TextIsCp1252AlignedAndSpacedAsRecorded) {
  // A 200 window on a 100 box halves everything: origin 10,20 becomes 5,10, height 40 becomes 20
  // and advances 30,40 become 15,20. Byte 0x80 goes through CP1252 and prints as U+8364. The font
  // built with the trailing arguments is reported as a symbol font, so its byte 0xE0 stays code
  // 224. Align is 24 | 6 = 30, as set.
  const std::vector<uint8_t> wmf = MetafileBuilder()
                                       .windowExt(200, 200)
                                       .font(-40, 700, "Arial")
                                       .select(0)
                                       .textAlign(24 | 6)
                                       .textOut(10, 20, "\x80 x")
                                       .extTextOut(0, 100, "ab", {30, 40})
                                       .font(-20, 400, "Symbol", 0, 2)
                                       .select(1)
                                       .textOut(0, 0, "\xE0")
                                       .bare();
  EXPECT_EQ(play(wmf),
            "text 5,10 \"U+8364 x\" Arial 20 align 30\n"
            "text 0,50 \"ab\" Arial 20 align 30 15 20\n"
            "text 0,0 \"U+224\" Symbol 10 symbol align 30\n");
}

TEST(MetafilePlayerTest, ArcsRunCounterclockwiseFromStartToEnd) {
  // On the circle, start 100,50 lies at 0 degrees and end 50,0 at 90, a span of 90. The pie swaps
  // them, and 90 to 0 wraps to a span of 270. On the 200 by 100 chord the corner ray is about 27
  // degrees, but the ellipse's own parameter puts it at 45 and the opposite corner at 225, a span
  // of 180.
  const std::vector<uint8_t> wmf = MetafileBuilder()
                                       .windowExt(100, 100)
                                       .arcLike(fn::Arc, 0, 0, 100, 100, 100, 50, 50, 0)    // right to top
                                       .arcLike(fn::Pie, 0, 0, 100, 100, 50, 0, 100, 50)    // top round to right
                                       .arcLike(fn::Chord, 0, 0, 200, 100, 200, 0, 0, 100)  // rays through the corners
                                       .bare();
  EXPECT_EQ(play(wmf, {0, 0, 100, 100}),
            "arc 0 0,0-100,100 0+90\n"
            "arc 1 0,0-100,100 90+270\n"
            "arc 2 0,0-200,100 45+180\n");
}

TEST(MetafilePlayerTest, BitmapsAreCheckedAndPlacedFromTheirTopRow) {
  const std::vector<uint8_t> dib = testing::dib24(4, 2, [](int, int) { return 0u; });
  std::vector<uint8_t> shortDib = dib;
  shortDib.resize(dib.size() - 2);
  const std::vector<uint8_t> wmf = MetafileBuilder()
                                       .windowExt(100, 100)
                                       .stretchDib(10, 10, 40, 20, 4, 2, dib)
                                       .stretchDib(10, 10, 40, 20, 4, 2, shortDib)  // left out
                                       .bare();
  // Destination 10,10 sized 40 by 20 becomes 10,10-50,30. The shortened copy fails readDib and is
  // dropped without failing the file.
  EXPECT_EQ(play(wmf), "bitmap 10,10-50,30 of 4x2 from 0,0-4,2\n");
}

TEST(MetafilePlayerTest, DibHeadersThatDoNotFitAreRefused) {
  std::vector<uint8_t> good = testing::dib24(3, 3, [](int, int) { return 0u; });
  ASSERT_TRUE(readDib(good));
  EXPECT_EQ(readDib(good)->bitsOffset, 40u);
  // Overwrites one little-endian 32-bit field of the valid 40-byte header, so each bad case
  // differs from the good bitmap in one place.
  const auto with = [&](size_t at, uint32_t value) {
    std::vector<uint8_t> d = good;
    for (int i = 0; i < 4; ++i) d[at + i] = uint8_t(value >> (8 * i));
    return d;
  };
  const std::pair<const char*, std::vector<uint8_t>> bad[] = {
      {"header larger than the bytes", with(0, 4000)},
      {"odd header size", with(0, 20)},
      {"zero width", with(4, 0)},
      {"too many pixels", with(4, 1u << 24)},
      {"height INT32_MIN", with(8, 0x80000000u)},
      {"unknown depth", with(14, 7 | 1u << 16)},
      {"bits run past the end", with(8, 4)},
      {"palette larger than 256", with(14, 8 | 1u << 16)},
  };
  for (const auto& [name, bytes] : bad) EXPECT_FALSE(readDib(bytes)) << name;
}

// Losing the tail stops playback after the first rectangle; the status reports the damage, and
// what was drawn stays.
TEST(MetafilePlayerTest, DamagedFilesFailAfterDrawingWhatCameBefore) {
  std::vector<uint8_t> wmf = MetafileBuilder().windowExt(100, 100).rectangle(0, 0, 10, 10).rectangle(1, 1, 2, 2).bare();
  wmf.resize(wmf.size() - 10);  // the end record and half the last rectangle
  bool ok = true;
  EXPECT_EQ(play(wmf, {0, 0, 100, 100}, &ok), "rectangle 0,0-10,10 corner 0,0 pen 0 brush 0 255,255,255\n");
  EXPECT_FALSE(ok);

  std::vector<uint8_t> notMetafile = MetafileBuilder().rectangle(0, 0, 1, 1).bare();
  notMetafile[2] = 5;  // header size
  // A header that does not read draws nothing and fails.
  EXPECT_EQ(play(notMetafile, {0, 0, 100, 100}, &ok), "");
  EXPECT_FALSE(ok);
}

TEST(MetafilePlayerTest, CountsThatDoNotFitTheRecordAreSkipped) {
  MetafileBuilder b;
  // Each of these records claims more points or characters than it holds. Such records are skipped
  // and still count as success, so only the final polyline appears.
  b.windowExt(100, 100).record(fn::Polygon, {30000, 1, 2}).record(fn::PolyPolygon, {2, 3, 30000, 0, 0, 1, 1, 2, 2});
  b.record(fn::TextOut, {500, 'a', 0, 0})
      .record(fn::ExtTextOut, {0, 0, 30000, 0, 'a'})
      .poly(fn::Polyline, {0, 0, 5, 5});
  bool ok = false;
  EXPECT_EQ(play(b.bare(), {0, 0, 100, 100}, &ok), "polyline 0,0 5,5 pen 0/0\n");
  EXPECT_TRUE(ok);
}

TEST(MetafilePlayerTest, WorkIsBounded) {
  // Each polyline has the most points a record can hold; the file asks for more than allowed.
  std::vector<int> xy(2 * 30000, 1);
  MetafileBuilder many;
  many.windowExt(10, 10);
  // Adds 30000-point polylines until their total passes kPoints, so the last one must be refused.
  for (uint64_t drawn = 0; drawn <= PlayLimits::kPoints; drawn += 30000) many.poly(fn::Polyline, xy);
  CountingCanvas canvas;
  EXPECT_FALSE(playMetafile(many.bare(), canvas, {0, 0, 10, 10}).isOk());
  // Points are spent before drawing, so the canvas never receives more than the limit.
  EXPECT_LE(canvas.points, PlayLimits::kPoints);

  // A canvas out of time stops the picture at once.
  CountingCanvas slow;
  slow.pointsAllowed = 1;
  EXPECT_FALSE(playMetafile(many.bare(), slow, {0, 0, 10, 10}).isOk());
  // Exhaustion is checked after each record, so exactly one full polyline is drawn before playback
  // stops.
  EXPECT_EQ(slow.points, 30000u);

  // Deep saves are ignored rather than stored; restores past them do nothing.
  MetafileBuilder deep;
  deep.windowExt(10, 10);
  // However many of these saves are kept, restores with nothing left to pop return without change,
  // so the picture still draws and succeeds.
  for (int i = 0; i < 5000; ++i) deep.record(fn::SaveDC, {});
  for (int i = 0; i < 5000; ++i) deep.record(fn::RestoreDC, {-1});
  deep.rectangle(0, 0, 1, 1);
  bool ok = false;
  EXPECT_NE(play(deep.bare(), {0, 0, 10, 10}, &ok), "");
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace velmora::metafile
