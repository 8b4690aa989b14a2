#pragma once
// Button pictures of the formatting toolbar, drawn as vectors so that they are
// sharp at every screen scale: an icon asks for the physical pixel size it is
// shown at and draws into exactly that many pixels.

#include <QIcon>
#include <QString>

class QPainter;
class QRectF;
class QColor;

namespace velmora::richtext {

// Draws the picture of the button with this picture name (letter case ignored)
// into rect in colour ink. Unknown names draw a plain frame.
void paintButtonArtwork(QPainter& painter, const QRectF& rect, const QString& pictureName, const QColor& ink);

// An icon for a toolbar button; the disabled mode is drawn in a grey ink.
QIcon buttonArtworkIcon(const QString& pictureName);

}  // namespace velmora::richtext
