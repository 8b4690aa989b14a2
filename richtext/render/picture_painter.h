#pragma once
// Draws a picture held in a document into its box, on any paint device.
// Screen, printer and PDF all draw pictures through here.

#include <QPainter>
#include <QRect>

#include "richtext/core/objects.h"

namespace velmora::richtext {

// Draws the picture scaled into box; what cannot be drawn shows as a frame of
// the picture's size so it is seen to be there.
void paintPicture(QPainter& p, const TPicture* picture, const QRect& box);

}  // namespace velmora::richtext
