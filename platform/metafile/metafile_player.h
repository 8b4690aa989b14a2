#pragma once
// Plays the records of a Windows metafile onto a Canvas, fitted into a box.
// Plain C++: the Qt painter is one canvas, tests and the fuzzer use others.
//
// The picture's frame (its own extent) is the placeable header's bounds, or for
// a bare metafile the window the records set before they first draw, or else
// the bounds of what they draw. The frame is stretched onto the box; the
// records' window and viewport settings work inside it as on a device.
//
// Every count and size is checked before use, and a file may use only so much
// work (records, points, characters, bitmap pixels, saved states, objects), so
// crafted bytes cannot take long or allocate much.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/base/status.h"
#include "platform/metafile/metafile_canvas.h"

namespace velmora::metafile {

struct Frame {
  RectF bounds;              // in the picture's units; left > right or top > bottom mirrors it
  double unitsPerInch = 96;  // 96 for a bare metafile: its units count as screen pixels
};

// The frame, or nothing when the bytes are not a metafile or it draws nothing.
std::optional<Frame> metafileFrame(std::span<const uint8_t> bytes);

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The picture's size in pixels at 96 dpi, at least 1 x 1, shrunk to fit
// kMaxPictureSide on its longer side; nothing when metafileFrame gives nothing.
inline constexpr int kMaxPictureSide = 16384;
std::optional<PixelSize> metafileSize(std::span<const uint8_t> bytes);

// Draws the picture stretched into box. InvalidInput when the bytes are not a
// metafile, a record runs past the end, or the file asks for more work than
// allowed; what came before the fault is drawn.
base::Status playMetafile(std::span<const uint8_t> bytes, Canvas& canvas, const RectF& box);

}  // namespace velmora::metafile
