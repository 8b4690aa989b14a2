/*
 * Assembles a metafile in memory as little-endian bytes. Each record() or shape call appends one
 * record to m_records, whose size is counted in 16-bit words, and the largest size seen is kept
 * for the header. bare() and placeable() build fresh byte vectors and leave the builder unchanged,
 * so one builder can give both forms. dib24 builds the packed bitmap that stretchDib embeds.
 */
#pragma once
// Writes metafiles for tests and fuzz seeds: records are added in the order
// the reader meets them; bare() and placeable() add the headers and the end record.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/metafile/metafile_format.h"

namespace velmora::metafile::testing {

class MetafileBuilder {
 public:
  // A record of 16-bit parameter words (negative values as two's complement).
  MetafileBuilder& record(uint16_t function, std::initializer_list<int> words) {
    // Each int is cut to its low 16 bits, so -1 is written as 0xFFFF.
    std::vector<uint8_t> params;
    for (int w : words) put16(params, uint16_t(w));
    return raw(function, params);
  }
  MetafileBuilder& raw(uint16_t function, const std::vector<uint8_t>& params) {
    // The size is in words: three for the 32-bit size and the function, plus the parameters
    // rounded up. For example, 5 parameter bytes give 3 + 3 = 6.
    const uint32_t size = uint32_t(3 + (params.size() + 1) / 2);
    m_largestRecord = std::max(m_largestRecord, size);
    put32(m_records, size);
    put16(m_records, function);
    m_records.insert(m_records.end(), params.begin(), params.end());
    // An odd byte count is padded with a zero, so the next record starts on a word boundary and
    // the size above stays exact.
    if (params.size() % 2) m_records.push_back(0);
    return *this;
  }

  // Parameters are stored last-first, so y comes before x here and in the shape calls below.
  MetafileBuilder& windowOrg(int x, int y) { return record(fn::SetWindowOrg, {y, x}); }
  MetafileBuilder& windowExt(int w, int h) { return record(fn::SetWindowExt, {h, w}); }
  MetafileBuilder& viewportExt(int w, int h) { return record(fn::SetViewportExt, {h, w}); }
  MetafileBuilder& mapMode(int mode) { return record(fn::SetMapMode, {mode}); }
  MetafileBuilder& pen(int style, int width, uint32_t bgr) {
    // Style, width, a zero word, then the colour split into its low and high 16 bits.
    return record(fn::CreatePenIndirect, {style, width, 0, int(bgr & 0xFFFF), int(bgr >> 16)});
  }
  MetafileBuilder& brush(int style, uint32_t bgr, int hatch = 0) {
    return record(fn::CreateBrushIndirect, {style, int(bgr & 0xFFFF), int(bgr >> 16), hatch});
  }
  MetafileBuilder& font(int height, int weight, const std::string& face, int escapement = 0, int charset = 0) {
    std::vector<uint8_t> p;
    // Five words (height, a zero, escapement twice, weight) come first, then eight bytes of which
    // only the fourth, the charset, is set. That makes 18 bytes before the face.
    for (int w : {height, 0, escapement, escapement, weight}) put16(p, uint16_t(w));
    for (int b : {0, 0, 0, charset, 0, 0, 0, 0}) p.push_back(uint8_t(b));
    // The face is cut to 31 characters and zero-filled to 32 bytes, so it always ends with a zero
    // and the parameters are always 50 bytes.
    std::string name = face.substr(0, 31);
    p.insert(p.end(), name.begin(), name.end());
    p.resize(18 + 32, 0);
    return raw(fn::CreateFontIndirect, p);
  }
  MetafileBuilder& select(int index) { return record(fn::SelectObject, {index}); }
  MetafileBuilder& remove(int index) { return record(fn::DeleteObject, {index}); }
  MetafileBuilder& textColor(uint32_t bgr) { return record(fn::SetTextColor, {int(bgr & 0xFFFF), int(bgr >> 16)}); }
  MetafileBuilder& transparentText() { return record(fn::SetBkMode, {1}); }
  MetafileBuilder& textAlign(int align) { return record(fn::SetTextAlign, {align}); }
  MetafileBuilder& rectangle(int l, int t, int r, int b) { return record(fn::Rectangle, {b, r, t, l}); }
  MetafileBuilder& ellipse(int l, int t, int r, int b) { return record(fn::Ellipse, {b, r, t, l}); }
  MetafileBuilder& roundRect(int l, int t, int r, int b, int w, int h) {
    return record(fn::RoundRect, {h, w, b, r, t, l});
  }
  // Arc, Pie or Chord: bounds, then the start and end points of the arc's rays.
  MetafileBuilder& arcLike(uint16_t function, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return record(function, {ye, xe, ys, xs, b, r, t, l});
  }
  MetafileBuilder& moveTo(int x, int y) { return record(fn::MoveTo, {y, x}); }
  MetafileBuilder& lineTo(int x, int y) { return record(fn::LineTo, {y, x}); }
  MetafileBuilder& poly(uint16_t function, const std::vector<int>& xy) {
    std::vector<uint8_t> p;
    // A count of points comes first, then the x, y pairs; with an odd number of values the last
    // one is written but not counted.
    put16(p, uint16_t(xy.size() / 2));
    for (int v : xy) put16(p, uint16_t(v));
    return raw(function, p);
  }
  MetafileBuilder& textOut(int x, int y, const std::string& text) {
    std::vector<uint8_t> p;
    put16(p, uint16_t(text.size()));
    p.insert(p.end(), text.begin(), text.end());
    if (p.size() % 2) p.push_back(0);
    put16(p, uint16_t(y));
    put16(p, uint16_t(x));
    return raw(fn::TextOut, p);
  }
  MetafileBuilder& extTextOut(int x, int y, const std::string& text, const std::vector<int>& advances = {}) {
    std::vector<uint8_t> p;
    // Position, character count and a zero options word, so no rectangle follows; the advances
    // come after the padded text, one word each.
    for (int w : {y, x, int(text.size()), 0}) put16(p, uint16_t(w));
    p.insert(p.end(), text.begin(), text.end());
    if (p.size() % 2) p.push_back(0);
    for (int a : advances) put16(p, uint16_t(a));
    return raw(fn::ExtTextOut, p);
  }
  // The whole of a bitmap of dibWidth x dibHeight pixels stretched over x, y, w, h.
  MetafileBuilder& stretchDib(int x, int y, int w, int h, int dibWidth, int dibHeight,
                              const std::vector<uint8_t>& dib) {
    std::vector<uint8_t> p;
    put32(p, 0x00CC0020);                                                            // SRCCOPY
    // These words follow the 32-bit raster operation, last-first: colour use, source height,
    // width, y, x, then destination height, width, y, x.
    for (int v : {0, dibHeight, dibWidth, 0, 0, h, w, y, x}) put16(p, uint16_t(v));  // colour use, source, dest
    p.insert(p.end(), dib.begin(), dib.end());
    return raw(fn::StretchDIB, p);
  }

  std::vector<uint8_t> bare(int objectCount = 16) const {
    std::vector<uint8_t> out;
    for (int w : {1, 9, 0x0300}) put16(out, uint16_t(w));
    // The file size is in words: the 9-word header, the records (always an even byte count) and
    // the 3-word end record.
    put32(out, uint32_t(9 + m_records.size() / 2 + 3));
    put16(out, uint16_t(objectCount));
    put32(out, m_largestRecord);
    put16(out, 0);
    out.insert(out.end(), m_records.begin(), m_records.end());
    for (int w : {3, 0, 0}) put16(out, uint16_t(w));
    return out;
  }
  std::vector<uint8_t> placeable(int l, int t, int r, int b, int unitsPerInch, int objectCount = 16) const {
    std::vector<uint8_t> out;
    put32(out, kPlaceableKey);
    for (int w : {0, l, t, r, b, unitsPerInch, 0, 0}) put16(out, uint16_t(w));
    uint16_t sum = 0;
    // XOR of the first ten words, which is everything before the checksum itself.
    for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(out[i] | out[i + 1] << 8);
    put16(out, sum);
    const std::vector<uint8_t> rest = bare(objectCount);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  }

  static void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  }
  static void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, uint16_t(v));
    put16(b, uint16_t(v >> 16));
  }

 private:
  std::vector<uint8_t> m_records;
  // Starts at 3, the size of the end record that bare() appends.
  uint32_t m_largestRecord = 3;
};

// A 24-bit bottom-up bitmap (info header and bits) whose pixel (x, y), y from
// the top, has the colour color(x, y) as 0xRRGGBB.
template <typename ColorOf>
std::vector<uint8_t> dib24(int width, int height, ColorOf color) {
  std::vector<uint8_t> d;
  // Rows are padded to a multiple of 4 bytes; width 5 gives 15 bytes, padded to 16.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  MetafileBuilder::put32(d, 40);
  MetafileBuilder::put32(d, uint32_t(width));
  MetafileBuilder::put32(d, uint32_t(height));
  MetafileBuilder::put16(d, 1);
  MetafileBuilder::put16(d, 24);
  // Six 32-bit fields follow planes and bit count; only the second, the image size, is non-zero.
  for (int i = 0; i < 6; ++i) MetafileBuilder::put32(d, i == 1 ? uint32_t(rowBytes * height) : 0);
  // Bottom-up: the bottom row (y = height - 1) is written first.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t c = color(x, y);
      // Bytes go out blue, green, red, so the low byte of 0xRRGGBB comes first.
      d.push_back(uint8_t(c));
      d.push_back(uint8_t(c >> 8));
      d.push_back(uint8_t(c >> 16));
    }
    d.resize(d.size() + size_t(rowBytes - width * 3), 0);
  }
  return d;
}

}  // namespace velmora::metafile::testing
