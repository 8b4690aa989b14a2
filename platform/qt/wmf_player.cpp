/*
 * Connects the platform-neutral metafile player to Qt. Sizes come from metafileSize. Drawing plays
 * the records onto a WmfCanvas wrapped around the painter, clipped to the box, and the painter's
 * state is saved before and restored after.
 */
#include "platform/qt/wmf_player.h"

#include "platform/metafile/metafile_player.h"
#include "platform/qt/wmf_canvas.h"

namespace velmora::platform {

bool readMetafileSize(const std::vector<uint8_t>& bytes, QSize& size) {
  const std::optional<metafile::PixelSize> s = metafile::metafileSize(bytes);
  if (!s) return false;
  size = QSize(s->width, s->height);
  return true;
}

bool drawMetafile(QPainter& p, const std::vector<uint8_t>& bytes, const QRectF& box) {
  p.save();
  // Intersecting keeps any clip the caller already set, so the picture stays inside both.
  p.setClipRect(box, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  bool ok = false;
  {
    // The canvas takes the painter's clip at construction, so it is built after the box clip is
    // set and goes out of scope before restore.
    WmfCanvas canvas(p);
    ok = metafile::playMetafile(bytes, canvas, {box.left(), box.top(), box.right(), box.bottom()}).isOk();
  }
  p.restore();
  return ok;
}

}  // namespace velmora::platform
