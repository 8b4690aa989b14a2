#pragma once
// The layout of a Windows metafile: an optional placeable header (22 bytes,
// key 0x9AC6CDD7, the picture's bounds and units per inch), the 18-byte
// metafile header, then records of (size in 16-bit words, function, parameters).
// Every read is checked against the bytes; nothing here trusts a size field.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace velmora::metafile {

inline constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
inline constexpr size_t kPlaceableHeaderSize = 22;
inline constexpr size_t kMetafileHeaderSize = 18;

struct MetafileHeader {
  bool placeable = false;
  int16_t left = 0, top = 0, right = 0, bottom = 0;  // placeable bounds, in the picture's units
  uint16_t unitsPerInch = 0;                         // placeable only
  uint16_t objectCount = 0;                          // size of the object table the records expect
  size_t recordsOffset = 0;                          // first record, from the start of the bytes
};

// The headers, or nothing when the bytes do not start like a metafile.
std::optional<MetafileHeader> readMetafileHeader(std::span<const uint8_t> bytes);

// One record's parameters, read as 16-bit words by index; a read past the
// record gives 0 and marks the record as short.
class Record {
 public:
  Record(uint16_t function, std::span<const uint8_t> params) : m_function(function), m_params(params) {}

  uint16_t function() const { return m_function; }
  size_t wordCount() const { return m_params.size() / 2; }
  std::span<const uint8_t> bytes() const { return m_params; }
  uint16_t u16(size_t word) const;
  int16_t i16(size_t word) const { return static_cast<int16_t>(u16(word)); }
  uint32_t u32(size_t word) const { return u16(word) | static_cast<uint32_t>(u16(word + 1)) << 16; }
  bool has(size_t words) const { return wordCount() >= words; }
  // Bytes [byteOffset, byteOffset + length) of the parameters, or an empty span when not all there.
  std::span<const uint8_t> slice(size_t byteOffset, size_t length) const;

 private:
  uint16_t m_function;
  std::span<const uint8_t> m_params;
};

// Walks the records after the headers. next() gives nothing at the end record,
// or, with damaged() true, when the bytes end without one or a record's size
// does not fit the bytes left.
class RecordReader {
 public:
  RecordReader(std::span<const uint8_t> bytes, size_t offset) : m_bytes(bytes), m_offset(offset) {}

  std::optional<Record> next();
  bool damaged() const { return m_damaged; }

 private:
  std::span<const uint8_t> m_bytes;
  size_t m_offset;
  bool m_done = false;
  bool m_damaged = false;
};

// Record functions the player knows.
namespace fn {
inline constexpr uint16_t Eof = 0x0000;
inline constexpr uint16_t SaveDC = 0x001E;
inline constexpr uint16_t SetBkMode = 0x0102;
inline constexpr uint16_t SetMapMode = 0x0103;
inline constexpr uint16_t SetPolyFillMode = 0x0106;
inline constexpr uint16_t RestoreDC = 0x0127;
inline constexpr uint16_t SelectObject = 0x012D;
inline constexpr uint16_t SetTextAlign = 0x012E;
inline constexpr uint16_t DIBCreatePatternBrush = 0x0142;
inline constexpr uint16_t DeleteObject = 0x01F0;
inline constexpr uint16_t CreatePatternBrush = 0x01F9;
inline constexpr uint16_t CreatePalette = 0x00F7;
inline constexpr uint16_t SetBkColor = 0x0201;
inline constexpr uint16_t SetTextColor = 0x0209;
inline constexpr uint16_t SetWindowOrg = 0x020B;
inline constexpr uint16_t SetWindowExt = 0x020C;
inline constexpr uint16_t SetViewportOrg = 0x020D;
inline constexpr uint16_t SetViewportExt = 0x020E;
inline constexpr uint16_t OffsetWindowOrg = 0x020F;
inline constexpr uint16_t OffsetViewportOrg = 0x0211;
inline constexpr uint16_t LineTo = 0x0213;
inline constexpr uint16_t MoveTo = 0x0214;
inline constexpr uint16_t CreatePenIndirect = 0x02FA;
inline constexpr uint16_t CreateFontIndirect = 0x02FB;
inline constexpr uint16_t CreateBrushIndirect = 0x02FC;
inline constexpr uint16_t Polygon = 0x0324;
inline constexpr uint16_t Polyline = 0x0325;
inline constexpr uint16_t ScaleWindowExt = 0x0410;
inline constexpr uint16_t ScaleViewportExt = 0x0412;
inline constexpr uint16_t IntersectClipRect = 0x0416;
inline constexpr uint16_t Ellipse = 0x0418;
inline constexpr uint16_t Rectangle = 0x041B;
inline constexpr uint16_t TextOut = 0x0521;
inline constexpr uint16_t PolyPolygon = 0x0538;
inline constexpr uint16_t RoundRect = 0x061C;
inline constexpr uint16_t PatBlt = 0x061D;
inline constexpr uint16_t CreateRegion = 0x06FF;
inline constexpr uint16_t Arc = 0x0817;
inline constexpr uint16_t Pie = 0x081A;
inline constexpr uint16_t Chord = 0x0830;
inline constexpr uint16_t DIBBitBlt = 0x0940;
inline constexpr uint16_t ExtTextOut = 0x0A32;
inline constexpr uint16_t DIBStretchBlt = 0x0B41;
inline constexpr uint16_t SetDIBitsToDevice = 0x0D33;
inline constexpr uint16_t StretchDIB = 0x0F43;
}  // namespace fn

}  // namespace velmora::metafile
