#pragma once
// Windows metafile pictures on a QPainter: our own player of the records real
// files use (mapping modes, pens, brushes, fonts, text, lines, shapes, bitmaps,
// saved states). Used by the picture browser's preview and for metafile
// pictures inside entries, on screen and on paper alike.

#include <QPainter>
#include <QRectF>
#include <QSize>
#include <cstdint>
#include <vector>

namespace velmora::platform {

// Metafile bytes: placeable (0x9AC6CDD7 header) or a bare metafile. Fills `size` with the picture's size in
// pixels at 96 dpi (from the placeable header's bounds and units per inch, or the window extent).
// False, with `size` untouched, when the bytes are not a metafile.
bool readMetafileSize(const std::vector<uint8_t>& bytes, QSize& size);

// Draws the metafile scaled into box; false (and nothing or partial drawing) when the bytes are not a metafile.
// Nothing is drawn outside box; the painter's state is as it was afterwards.
bool drawMetafile(QPainter& p, const std::vector<uint8_t>& bytes, const QRectF& box);

}  // namespace velmora::platform
