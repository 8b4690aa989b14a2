/*
 * Carries out the metafile player's Canvas calls on a QPainter. Each shape becomes a QPainterPath
 * drawn with a pen and brush converted from the metafile's. Text runs are laid out with a scaled
 * font, and bitmaps are rebuilt as BMP data and loaded into a QImage. The painter's clip at
 * construction is kept as a base that every later clip is intersected with, and its size caps pen
 * widths and font sizes.
 */
#include "platform/qt/wmf_canvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>

#include "platform/metafile/metafile_dib.h"

namespace velmora::platform {

using namespace velmora::metafile;

namespace {

QColor qtColor(Rgb c) { return QColor(c.r, c.g, c.b); }
QRectF qtRect(const RectF& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); }

QBrush qtBrush(const Brush& b) {
  static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  switch (b.style) {
    case Brush::Style::None: return Qt::NoBrush;
    // Hatch values above 5 fall back to the last pattern, and pattern brushes are drawn as a fixed
    // dense fill.
    case Brush::Style::Hatched: return QBrush(qtColor(b.color), kHatches[std::min<size_t>(b.hatch, 5)]);
    case Brush::Style::Pattern: return QBrush(qtColor(b.color), Qt::Dense4Pattern);
    default: return QBrush(qtColor(b.color));
  }
}

QPainter::CompositionMode compositionFor(uint32_t rasterOp) {
  switch (rasterOp) {
    case 0x008800C6: return QPainter::RasterOp_SourceAndDestination;  // SRCAND
    case 0x00EE0086: return QPainter::RasterOp_SourceOrDestination;   // SRCPAINT
    case 0x00660046: return QPainter::RasterOp_SourceXorDestination;  // SRCINVERT
    // Any other raster operation draws as an ordinary source-over copy.
    default: return QPainter::CompositionMode_SourceOver;
  }
}

// A font of the run's face and size (at most `largest` pixels); `scale` is what the
// painter must scale by, since fonts come in whole pixels and the size asked for need not be whole.
QFont runFont(const Font& f, double largest, double& scale) {
  QFont font;
  if (!f.face.empty()) font.setFamily(QString::fromStdString(f.face));
  double em = std::min(f.height, largest);
  // When the height includes the cell, a font of that pixel size is measured and em is shrunk by
  // the ratio so that the line height matches. For example, asking 20 where 20 pixels measure 24
  // gives em = 16.7, pixels = 17 and scale = 0.98.
  if (f.cellHeight) {
    font.setPixelSize(std::clamp(int(std::lround(em)), 1, 4096));
    const QFontMetricsF m(font);
    if (m.height() > 0) em = std::min(em * em / m.height(), largest);
  }
  const int pixels = int(std::lround(std::clamp(em, 1.0, 4096.0)));
  font.setPixelSize(pixels);
  // A height of zero gives a scale of zero, and a negative height without cellHeight gives a
  // negative scale; text() draws no characters for either.
  scale = em / pixels;
  font.setWeight(QFont::Weight(std::clamp(f.weight, 1, 1000)));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStrikeOut(f.strikeOut);
  if (f.width > 0) {
    const double average = QFontMetricsF(font).averageCharWidth() * scale;
    // Stretch is the asked width as a percentage of the average; width 6 against an average of 12
    // gives 50.
    if (average > 0) font.setStretch(std::clamp(int(std::lround(f.width / average * 100)), 1, 4000));
  }
  return font;
}

}  // namespace

WmfCanvas::WmfCanvas(QPainter& p) : m_p(p), m_hadClip(p.hasClipping()) {
  if (m_hadClip) m_baseClip = p.clipPath();
  // A pen wider than twice the area painted on covers all of it (and a font
  // four times as high shows no recognisable glyph).
  const QRectF area = m_hadClip ? m_baseClip.boundingRect() : QRectF(p.window());
  // For example, a 200 x 150 window allows pens up to 400 and text heights up to 800.
  m_maxPenWidth = 2.0 * std::max({area.width(), area.height(), 1.0});
}

void WmfCanvas::setClip(const std::optional<RectF>& clip) {
  // Each call starts again from the clip the painter had at construction, so clips never build up;
  // without a clip argument only that base remains.
  if (m_hadClip) {
    m_p.setClipPath(m_baseClip);
  } else {
    m_p.setClipping(false);
  }
  if (clip) m_p.setClipRect(qtRect(*clip), m_hadClip ? Qt::IntersectClip : Qt::ReplaceClip);
}

QPen WmfCanvas::qtPen(const Pen& pen) const {
  if (pen.style == Pen::Style::None) return Qt::NoPen;
  // A width of 0 gives Qt's cosmetic one-pixel pen.
  QPen q(qtColor(pen.color), std::min(pen.width, m_maxPenWidth));
  q.setCapStyle(Qt::RoundCap);
  q.setJoinStyle(Qt::RoundJoin);
  // Styled lines are only drawn thin; wider ones are solid.
  if (pen.width <= 1) {
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                               Qt::DashDotDotLine};
    // Indexed by the style's enum value; None has already returned above.
    q.setStyle(kStyles[static_cast<int>(pen.style)]);
  }
  return q;
}

void WmfCanvas::drawPath(const QPainterPath& path, const Pen& pen, const Brush& brush) {
  m_p.setPen(qtPen(pen));
  m_p.setBrush(qtBrush(brush));
  m_p.drawPath(path);
}

void WmfCanvas::polyline(std::span<const PointF> points, const Pen& pen) {
  // Needs at least one point, since the first is read unchecked; the line is never filled.
  QPainterPath path(QPointF(points[0].x, points[0].y));
  for (const PointF& p : points.subspan(1)) path.lineTo(p.x, p.y);
  drawPath(path, pen, Brush{Brush::Style::None});
}

void WmfCanvas::polygons(std::span<const std::vector<PointF>> outlines, const Pen& pen, const Brush& brush,
                         bool winding) {
  QPainterPath path;
  // All outlines share one path, so the fill rule acts across them and an inner outline can cut a
  // hole.
  path.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
  for (const std::vector<PointF>& outline : outlines) {
    if (outline.empty()) continue;
    path.moveTo(outline[0].x, outline[0].y);
    for (size_t i = 1; i < outline.size(); ++i) path.lineTo(outline[i].x, outline[i].y);
    path.closeSubpath();
  }
  drawPath(path, pen, brush);
}

void WmfCanvas::rectangle(const RectF& r, double cornerWidth, double cornerHeight, const Pen& pen, const Brush& brush) {
  QPainterPath path;
  // Qt takes corner radii, so the corner sizes are capped at the rectangle's size and then halved;
  // zero corners give a plain rectangle.
  path.addRoundedRect(qtRect(r), std::min(cornerWidth, r.width()) / 2, std::min(cornerHeight, r.height()) / 2);
  drawPath(path, pen, brush);
}

void WmfCanvas::ellipse(const RectF& r, const Pen& pen, const Brush& brush) {
  QPainterPath path;
  path.addEllipse(qtRect(r));
  drawPath(path, pen, brush);
}

void WmfCanvas::arc(ArcKind kind, const RectF& r, double startAngle, double spanAngle, const Pen& pen,
                    const Brush& brush) {
  const QRectF box = qtRect(r);
  QPainterPath path;
  // A pie starts at the centre, so arcTo draws the first ray. Chord and arc start on the arc
  // itself, and closing the path adds the second ray or the chord line.
  if (kind == ArcKind::Pie) {
    path.moveTo(box.center());
  } else {
    path.arcMoveTo(box, startAngle);
  }
  path.arcTo(box, startAngle, spanAngle);
  if (kind != ArcKind::Arc) path.closeSubpath();
  drawPath(path, pen, brush);
}

void WmfCanvas::text(const TextRun& run) {
  double scale = 1;
  const QFont font = runFont(run.font, 2 * m_maxPenWidth, scale);
  m_p.save();
  if (run.clipRect) m_p.setClipRect(qtRect(*run.clipRect), Qt::IntersectClip);
  if (run.opaqueRect) m_p.fillRect(qtRect(*run.opaqueRect), qtColor(run.background));
  // The clip and the opaque rectangle are applied even when no characters are drawn.
  if (scale <= 0) {  // characters of no height
    m_p.restore();
    return;
  }
  const QFontMetricsF metrics(font);
  const QString text = QString::fromUcs4(run.text.data(), qsizetype(run.text.size()));
  double width = 0;  // in the font's pixels
  // Advances are divided by scale because they are drawn in the painter's scaled coordinates.
  for (double advance : run.advances) width += advance / scale;
  if (run.advances.empty()) width = metrics.horizontalAdvance(text);
  double x = 0, y = metrics.ascent();  // the top left corner by default
  // Centre is tested first with all of its bits, so a value that has only some of them falls
  // through to the right test; baseline and bottom work the same way.
  if ((run.align & kAlignCenter) == kAlignCenter)
    x = -width / 2;
  else if (run.align & kAlignRight)
    x = -width;
  if ((run.align & kAlignBaseline) == kAlignBaseline)
    y = 0;
  else if (run.align & kAlignBottom)
    y = -metrics.descent();
  m_p.translate(run.origin.x, run.origin.y);
  // Negated so that a positive angle turns the text counterclockwise on the y-down painter.
  m_p.rotate(-run.font.angle);
  m_p.scale(scale, scale);
  if (run.opaque) m_p.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()), qtColor(run.background));
  m_p.setFont(font);
  m_p.setPen(qtColor(run.color));
  if (run.advances.empty()) {
    m_p.drawText(QPointF(x, y), text);
  } else {
    for (size_t i = 0; i < run.text.size(); ++i) {
      m_p.drawText(QPointF(x, y), QString::fromUcs4(&run.text[i], 1));
      // With advances, each character is drawn on its own at the running sum of the given widths.
      x += run.advances[i] / scale;
    }
  }
  m_p.restore();
}

void WmfCanvas::bitmap(const RectF& dest, const Dib& dib, const RectF& source, uint32_t rasterOp) {
  const std::vector<uint8_t> file = bitmapFileBytes(dib);
  QImage image;
  // Data that does not load as a BMP is skipped without drawing.
  if (!image.loadFromData(file.data(), int(file.size()), "BMP")) return;
  const QPainter::CompositionMode mode = compositionFor(rasterOp);
  const bool raster = m_p.paintEngine() && m_p.paintEngine()->type() == QPaintEngine::Raster;
  // Raster operations are applied only on the raster engine; on any other engine the bitmap is
  // drawn with source-over.
  if (mode != QPainter::CompositionMode_SourceOver && raster) {
    m_p.save();
    m_p.setCompositionMode(mode);
    m_p.drawImage(qtRect(dest), image, qtRect(source));
    m_p.restore();
    return;
  }
  m_p.drawImage(qtRect(dest), image, qtRect(source));
}

void WmfCanvas::fill(const RectF& r, const Brush& brush) { m_p.fillRect(qtRect(r), qtBrush(brush)); }

}  // namespace velmora::platform
