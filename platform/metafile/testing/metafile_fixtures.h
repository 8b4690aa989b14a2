#pragma once
// Small metafiles that exercise what real files use: shapes with pens and
// brushes, text, bitmaps and the mapping modes. Reference renderings of them
// are kept beside the painter's tests; the fuzzer starts from them too.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/metafile/testing/metafile_builder.h"

namespace velmora::metafile::testing {

struct Fixture {
  std::string name;
  std::vector<uint8_t> bytes;
};

// 200 x 150 pixels at 96 dpi: a window of 3000 x 2250 twips.
inline std::vector<uint8_t> shapesFixture() {
  MetafileBuilder b;
  b.windowOrg(0, 0).windowExt(3000, 2250);
  b.pen(5, 0, 0).brush(0, 0xFFFFFF).select(0).select(1).rectangle(0, 0, 3000, 2250).remove(0).remove(1);
  b.pen(0, 30, 0x000000).select(0).brush(0, 0x00C0FF).select(1);  // black pen, orange brush
  b.rectangle(100, 100, 1100, 800);
  b.brush(1, 0).select(2).ellipse(1300, 100, 2300, 800).ellipse(2400, 100, 2900, 1000);  // hollow
  b.pen(0, 60, 0x0000C0).select(3).brush(0, 0x40A040).select(4);
  b.poly(fn::Polygon, {300, 1000, 1100, 1000, 1100, 1500, 700, 1300, 300, 1500});
  b.pen(1, 0, 0xFF0000).select(5);
  b.poly(fn::Polyline, {100, 2100, 600, 1700, 1100, 2100, 1600, 1700});
  b.pen(0, 45, 0x008000).select(6).moveTo(100, 1650).lineTo(1100, 1650);
  b.brush(0, 0x00FFFF).select(7);
  b.arcLike(fn::Pie, 2000, 1100, 2900, 2000, 2900, 1550, 2450, 1100);
  b.select(2).arcLike(fn::Chord, 1800, 1700, 2400, 2200, 1800, 1950, 2400, 1950);
  b.arcLike(fn::Arc, 2000, 1100, 2900, 2000, 2450, 2000, 2000, 1550);
  return b.placeable(0, 0, 3000, 2250, 1440);
}

inline std::vector<uint8_t> bitmapFixture() {
  const auto gradient = [](int x, int y) { return uint32_t(x * 30) << 16 | uint32_t(y * 40) << 8 | 0x80u; };
  const auto checker = [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFu : 0x2040C0u; };
  MetafileBuilder b;
  b.windowOrg(0, 0).windowExt(200, 150);
  b.pen(5, 0, 0).brush(0, 0xFFFFFF).select(0).select(1).rectangle(0, 0, 200, 150).remove(0).remove(1);
  b.stretchDib(10, 10, 120, 90, 8, 6, dib24(8, 6, gradient));
  b.stretchDib(140, 20, 50, 50, 4, 4, dib24(4, 4, checker));
  b.pen(0, 2, 0x000000).select(0).brush(1, 0).select(1).rectangle(5, 5, 195, 145);
  return b.placeable(0, 0, 200, 150, 96);
}

// A picture drawn upside up: y counts upwards, and a part drawn in a window of its own.
inline std::vector<uint8_t> mappingFixture() {
  MetafileBuilder b;
  b.mapMode(8).windowOrg(0, 1500).windowExt(2000, -1500);
  b.pen(5, 0, 0).brush(0, 0xFFFFFF).select(0).select(1).rectangle(0, 1500, 2000, 0).remove(0).remove(1);
  b.pen(0, 20, 0x000000).select(0).brush(0, 0xE0E0E0).select(1);
  b.rectangle(100, 1400, 1900, 100);
  b.brush(0, 0x0000FF).select(2).poly(fn::Polygon, {200, 200, 1000, 1300, 1800, 200});  // a red triangle, apex up
  b.brush(0, 0xFF0000).select(3).record(fn::SaveDC, {});
  b.windowOrg(0, 0).windowExt(100, 100).pen(0, 1, 0).select(4).rectangle(5, 5, 20, 20);  // in units of its own
  b.record(fn::RestoreDC, {-1});
  b.rectangle(1700, 1400, 1900, 1200);
  return b.bare();
}

inline std::vector<uint8_t> textFixture() {
  MetafileBuilder b;
  b.windowOrg(0, 0).windowExt(4000, 1500);
  b.font(-300, 700, "Liberation Sans").select(0).textColor(0x000080).transparentText();
  b.textOut(100, 100, "Velmora \x80 1");
  b.font(-240, 400, "Liberation Serif", 0).select(1).textColor(0x006000).textAlign(24);
  b.extTextOut(100, 900, "spaced", {300, 300, 300, 300, 300, 300});
  b.font(-200, 400, "Liberation Sans", 900).select(2).textColor(0x800000).textAlign(0);
  b.textOut(3200, 1400, "Up");
  return b.placeable(0, 0, 4000, 1500, 1440);
}

inline std::vector<Fixture> allFixtures() {
  return {
      {"shapes", shapesFixture()}, {"bitmap", bitmapFixture()}, {"mapping", mappingFixture()}, {"text", textFixture()}};
}

}  // namespace velmora::metafile::testing
