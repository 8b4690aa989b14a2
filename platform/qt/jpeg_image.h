#pragma once
// JPEG pictures as Qt images, through the paletted decoder.

#include <QImage>
#include <string_view>

#include "platform/base/status.h"

namespace velmora::platform {

// The picture in at most 256 colours (an 8-bit image with its colour table),
// or the decoder's error: damaged data, or a picture too large to decode.
base::Result<QImage> readJpegImage(std::string_view bytes);

}  // namespace velmora::platform
