#pragma once
// Icon images between the icon reader's plain form and Qt.

#include <QImage>

#include "platform/icons/icon_image.h"

namespace velmora::tools {

// The picture of an icon image: its pixels, or its PNG bytes decoded by Qt's
// image reader. A null image when the PNG cannot be decoded.
QImage toQImage(const icons::IconImage& image);

// The pixels of a picture, for the icon writer.
icons::IconImage fromQImage(const QImage& picture);

}  // namespace velmora::tools
