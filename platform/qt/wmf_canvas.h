#pragma once
// The metafile player's canvas on a QPainter.

#include <QDeadlineTimer>
#include <QPainter>
#include <QPainterPath>

#include "platform/metafile/metafile_canvas.h"

namespace velmora::platform {

class WmfCanvas : public metafile::Canvas {
 public:
  // Clips the records ask for are kept within the painter's clip at construction.
  explicit WmfCanvas(QPainter& p);

  void setClip(const std::optional<metafile::RectF>& clip) override;
  void polyline(std::span<const metafile::PointF> points, const metafile::Pen& pen) override;
  void polygons(std::span<const std::vector<metafile::PointF>> outlines, const metafile::Pen& pen,
                const metafile::Brush& brush, bool winding) override;
  void rectangle(const metafile::RectF& r, double cornerWidth, double cornerHeight, const metafile::Pen& pen,
                 const metafile::Brush& brush) override;
  void ellipse(const metafile::RectF& r, const metafile::Pen& pen, const metafile::Brush& brush) override;
  void arc(ArcKind kind, const metafile::RectF& r, double startAngle, double spanAngle, const metafile::Pen& pen,
           const metafile::Brush& brush) override;
  void text(const metafile::TextRun& run) override;
  void bitmap(const metafile::RectF& dest, const metafile::Dib& dib, const metafile::RectF& source,
              uint32_t rasterOp) override;
  void fill(const metafile::RectF& r, const metafile::Brush& brush) override;
  bool exhausted() const override { return m_deadline.hasExpired(); }

  // Painting a picture stops after this long: the limits on records and
  // points bound the work, but some shapes (huge ellipses under wide pens,
  // thousands of distinct font faces) cost a painter far more than others.
  static constexpr int kTimeAllowedMs = 2000;

 private:
  void drawPath(const QPainterPath& path, const metafile::Pen& pen, const metafile::Brush& brush);
  QPen qtPen(const metafile::Pen& pen) const;

  QPainter& m_p;
  bool m_hadClip;
  QPainterPath m_baseClip;
  double m_maxPenWidth;
  QDeadlineTimer m_deadline{kTimeAllowedMs};
};

}  // namespace velmora::platform
