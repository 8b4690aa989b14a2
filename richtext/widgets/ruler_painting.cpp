// Painting of TWPRuler: the face with its bevels, the white text strip with
// the scale, the tab marks and the three indent markers. Everything is drawn
// on whole logical pixels without antialiasing so lines stay sharp at 100 %
// and simply get finer at 200 %.

#include <QPainter>
#include <QPolygon>

#include <cmath>

#include "platform/base/units.h"
#include "richtext/widgets/wp_ruler.h"

namespace velmora::richtext {
namespace {

constexpr int kTabMarkBand = 6;  // rows at the strip's bottom kept for the tab marks

void drawBevel(QPainter& p, const QRect& r, TBevelCut cut, const QPalette& pal) {
  if (cut == bvNone) return;
  const QColor topLeft = cut == bvRaised ? pal.color(QPalette::Light) : pal.color(QPalette::Dark);
  const QColor bottomRight = cut == bvRaised ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
  p.setPen(topLeft);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(bottomRight);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

// Divisions: inches in eighths with a longer tick at the half; centimetres in
// quarters with a longer tick at the half.
void drawScale(QPainter& p, const QRect& strip, int origin, int width, int resolution, TRulerUnits units, bool numbers,
               const QColor& ink) {
  const double unitPixels = units == Inch ? resolution : resolution / 2.54;
  const int parts = units == Inch ? 8 : 4;
  const double step = unitPixels / parts;
  if (step < 2) return;
  const int mid = strip.center().y();
  // The numbers stand above the band at the strip's bottom where tab marks go.
  const int numberHeight = std::max(7, strip.height() - kTabMarkBand);
  QFont f = p.font();
  f.setPixelSize(numberHeight);
  p.setFont(f);
  p.setPen(ink);
  for (int k = 1;; ++k) {
    const int x = origin + static_cast<int>(std::lround(k * step));
    if (x > origin + width) break;
    if (k % parts == 0) {
      const QString label = QString::number(k / parts);
      if (numbers)
        p.drawText(QRect(x - 12, strip.top(), 24, numberHeight), Qt::AlignCenter, label);
      else
        p.drawLine(x, strip.top() + 2, x, strip.bottom() - 2);
    } else {
      const int half = (k % (parts / 2) == 0) ? 3 : 1;
      p.drawLine(x, mid - half + 1, x, mid + half - 1 + (half == 1 ? 1 : 0));
    }
  }
}

void drawTabMark(QPainter& p, int x, int bottom, TabStopKind kind) {
  const int h = 4;
  p.drawLine(x, bottom - h, x, bottom);
  switch (kind) {
    case TabStopKind::Left: p.drawLine(x, bottom, x + h, bottom); break;
    case TabStopKind::Right: p.drawLine(x - h, bottom, x, bottom); break;
    case TabStopKind::Centre: p.drawLine(x - h, bottom, x + h, bottom); break;
    case TabStopKind::Decimal:
      p.drawLine(x - h, bottom, x + h, bottom);
      p.drawPoint(x + 2, bottom - 2);
      break;
  }
}

void drawTriangle(QPainter& p, int x, int tipY, int baseY, int s) {
  const int half = s / 2;
  p.drawPolygon(QPolygon({QPoint(x - half, baseY), QPoint(x + half, baseY), QPoint(x, tipY)}));
}

}  // namespace

void TWPRuler::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const QRect all = rect();
  p.fillRect(all, pal.color(QPalette::Button));
  const RulerFrame f = frame();
  const int s = markerSize();
  const int r = rectangleHeight();
  const int base = height() - 2 - r;

  // The text strip: white where text may go, the shadow colour outside the
  // caret's table cell.
  const QRect strip(f.origin(), 3, f.layoutWidth, std::max(4, height() - 7));
  p.fillRect(strip, Qt::white);
  if (m_state.inCell) {
    const QColor shadow = pal.color(QPalette::Mid);
    p.fillRect(QRect(strip.left(), strip.top(), m_state.cellLeft, strip.height()), shadow);
    p.fillRect(QRect(f.origin() + m_state.cellRight, strip.top(), f.layoutWidth - m_state.cellRight, strip.height()),
               shadow);
  }
  drawScale(p, strip, f.origin(), f.layoutWidth, f.resolution, m_units, m_showNumbers, pal.color(QPalette::WindowText));

  p.setPen(pal.color(QPalette::WindowText));
  const int tabOrigin = f.origin() + (m_state.inCell ? m_state.cellLeft : 0);
  for (const TabStop& stop : m_state.tabs)
    drawTabMark(p, tabOrigin + base::toPixels(base::Twips{stop.twips}, f.resolution).value, strip.bottom() - 1,
                stop.kind);

  // Markers in the face colour with a dark outline stand out on the white strip.
  p.setPen(pal.color(QPalette::WindowText).lighter(160));
  p.setBrush(pal.color(QPalette::Button));
  drawTriangle(p, f.indentX(m_indents.first), 1 + s, 1, s);
  const int leftX = f.indentX(m_indents.left);
  drawTriangle(p, leftX, base - s, base, s);
  p.drawRect(QRect(leftX - s / 2, base, s, r));
  drawTriangle(p, f.rightMarkerX(m_indents.right), base - s, base, s);
  p.setBrush(Qt::NoBrush);

  if (m_bevelOuter != bvNone) {
    drawBevel(p, all.adjusted(0, 0, -1, -1), m_bevelOuter, pal);
    drawBevel(p, all.adjusted(1, 1, -2, -2), m_bevelInner, pal);
  } else {
    drawBevel(p, all.adjusted(0, 0, -1, -1), m_bevelInner, pal);
  }
}

}  // namespace velmora::richtext
