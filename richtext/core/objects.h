#pragma once
// Objects (pictures and application objects) and footnotes of a document.
// Pictures are held as data; decoding and painting belong to the Qt layer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "richtext/core/text_char.h"

namespace velmora::richtext {

enum class TPictureKind : uint8_t {
  Metafile,      // bytes: a placeable metafile (22-byte header, then the records); bare ones draw too
  Bitmap,        // bytes: a bitmap file (14-byte file header, info header, palette, bits)
  DeviceBitmap,  // bytes: rows of widthBytes bytes, top row first, planes after another
  Png,           // bytes: a PNG file, kept as it came
  Jpeg,          // bytes: a JPEG file, kept as it came
  Opaque,        // bytes of a kind the engine cannot draw, kept to be written back (see `format`)
};

struct TPicture {
  TPictureKind kind = TPictureKind::Bitmap;
  std::vector<uint8_t> bytes;
  int32_t width = 0;  // bitmap pixels, or metafile units as given by the source
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  int32_t planes = 1;
  int32_t widthBytes = 0;  // device bitmaps: bytes per row
  std::string format{};    // opaque pictures: the RTF word naming their kind, as read ("emfblip")
};

struct TWPObject {
  std::optional<TPicture> picture;
  int32_t tag = 0;     // 2000 upward for objects made by name; application objects' own
  int32_t serial = 0;  // 1 upward for pictures embedded in the text
  int32_t width = 0;   // display size in twips; 0 = the picture's own
  int32_t height = 0;
  uint8_t verticalMode = 0;
  bool used = false;  // mark of the mark-and-sweep collection
  std::string name;   // picture file name, for pictures known by file
};

inline constexpr uint8_t kFootnoteWithoutNumber = 0x01;  // TFootnote::kind bit

struct TFootnote {
  TChar reference = U'?';
  int32_t number = 0;
  uint8_t kind = 0;
  TString text;
};

}  // namespace velmora::richtext
