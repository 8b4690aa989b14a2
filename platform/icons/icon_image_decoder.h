#pragma once
// Turns the bytes of one icon image (a DIB with its AND mask, or a PNG) into
// an IconImage. Every size is checked against the bytes before it is used.

#include "platform/base/status.h"
#include "platform/icons/byte_view.h"
#include "platform/icons/icon_image.h"

namespace velmora::icons {

// The largest side accepted: icons are at most 256 pixels; anything far beyond
// is a damaged header, not a picture worth the memory.
inline constexpr int kMaxIconSide = 1024;

// Decodes a DIB of 1, 4, 8, 24 or 32 bits per pixel (uncompressed; the height
// in its header counts the colour rows and the AND mask rows) or, when the
// bytes start with the PNG signature, hands the PNG bytes on with the size
// from its header. InvalidInput for anything else or for bytes that end early;
// an AND mask that is missing altogether makes every pixel opaque.
base::Result<IconImage> decodeIconImage(ByteView data);

}  // namespace velmora::icons
