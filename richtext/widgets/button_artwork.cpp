/*
 * Draws toolbar button pictures as strokes and text on a 16 by 16 grid and gives them to Qt as
 * icons. A table, built once, maps upper-case picture names to drawing functions.
 * paintButtonArtwork centres and scales a square onto the target, looks the name up, and draws a
 * plain frame for unknown names. ArtworkIconEngine paints through that function at whatever size
 * is asked. For the disabled mode it renders a pixmap and greys every pixel.
 */
#include "richtext/widgets/button_artwork.h"

#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <functional>

namespace velmora::richtext {
namespace {

// Glyphs are drawn on a 16 x 16 grid; the painter is scaled to the target.
using Glyph = std::function<void(QPainter&, const QColor&)>;

// Widths are in grid units, so they grow with the scale: 1.2 units become 3 pixels when the
// picture is 40 pixels wide (scale 2.5).
QPen inkPen(const QColor& ink, qreal width = 1.2) {
  return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Text is centred in box, in grid units (by default the top 14 rows), because the painter is
// already scaled. The size is rounded and kept at least 1, so a px of 0.4 still gives a 1-unit
// font.
void letter(QPainter& p, const QColor& ink, const QString& text, qreal px, bool bold, bool italic,
            const QRectF& box = QRectF(0, 0, 16, 14)) {
  QFont f(QStringLiteral("Liberation Serif"));
  f.setStyleHint(QFont::Serif);
  f.setPixelSize(std::max(1, qRound(px)));
  f.setBold(bold);
  f.setItalic(italic);
  p.setFont(f);
  p.setPen(ink);
  p.drawText(box, Qt::AlignCenter, text);
}

// Draws one stroke per span from x0 to x1, starting at y 3 and moving down 2.5 units each time, so
// five spans land at 3, 5.5, 8, 10.5 and 13.
void lines(QPainter& p, const QColor& ink, const std::initializer_list<std::pair<qreal, qreal>>& spans) {
  p.setPen(inkPen(ink, 1.4));
  qreal y = 3;
  for (const auto& [x0, x1] : spans) {
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    y += 2.5;
  }
}

// A sheet outline with its top-right corner cut off by 3 units. It is filled white so that it
// covers whatever lies beneath. The brush is reset afterwards so later shapes stay unfilled.
void page(QPainter& p, const QColor& ink, const QRectF& r) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 3, r.top());
  path.lineTo(r.right(), r.top() + 3);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(inkPen(ink, 1.0));
  p.setBrush(Qt::white);
  p.drawPath(path);
  p.setBrush(Qt::NoBrush);
}

// Paper, grey body and output sheet are drawn in that order, so each later part covers the earlier
// one.
void printer(QPainter& p, const QColor& ink) {
  p.setPen(inkPen(ink, 1.0));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 1.5, 7, 5));
  p.setBrush(QColor(200, 200, 200));
  p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 10.5, 7, 4));
  p.setBrush(Qt::NoBrush);
}

void magnifier(QPainter& p, const QColor& ink, qreal cx, qreal cy, qreal r) {
  p.setPen(inkPen(ink, 1.5));
  p.drawEllipse(QPointF(cx, cy), r, r);
  p.setPen(inkPen(ink, 2.2));
  p.drawLine(QPointF(cx + r * 0.75, cy + r * 0.75), QPointF(cx + r * 1.9, cy + r * 1.9));
}

// A filled triangle over rows 3 to 13 with its tip at tipX on row 8. Its back edge lies 5 units to
// the left when it points right, otherwise 5 to the right: tipX 11 pointing right puts the back at
// 6.
void triangle(QPainter& p, const QColor& ink, qreal tipX, bool pointsRight) {
  QPainterPath path;
  const qreal back = pointsRight ? tipX - 5 : tipX + 5;
  path.moveTo(back, 3);
  path.lineTo(tipX, 8);
  path.lineTo(back, 13);
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(path);
  p.setBrush(Qt::NoBrush);
}

// Qt counts dash lengths in pen widths, so with width 1.0 the dashes and gaps are each 1.5 units.
void dashedFrame(QPainter& p, const QColor& ink) {
  QPen pen(ink, 1.0, Qt::DashLine);
  pen.setDashPattern({1.5, 1.5});
  p.setPen(pen);
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
}

// Keys are upper case because paintButtonArtwork upper-cases the name before the lookup.
// Superscript and subscript differ only in where the small blue 2 sits beside the x: in the top or
// the bottom half.
void styleGlyphs(QHash<QString, Glyph>& g) {
  g["WPI_NORMAL"] = [](QPainter& p, const QColor& c) { letter(p, c, "A", 13, false, false, {0, 0, 16, 16}); };
  g["WPI_BOLD"] = [](QPainter& p, const QColor& c) { letter(p, c, "B", 14, true, false, {0, 0, 16, 16}); };
  g["WPI_ITALIC"] = [](QPainter& p, const QColor& c) { letter(p, c, "I", 14, true, true, {0, 0, 16, 16}); };
  g["WPI_UNDER"] = [](QPainter& p, const QColor& c) {
    letter(p, c, "U", 12, true, false, {0, 0, 16, 13});
    p.setPen(inkPen(c, 1.2));
    p.drawLine(QPointF(3.5, 14.5), QPointF(12.5, 14.5));
  };
  g["WPI_STRIKEOUT"] = [](QPainter& p, const QColor& c) {
    letter(p, c, "S", 13, true, false, {0, 0, 16, 16});
    p.setPen(inkPen(QColor(200, 0, 0), 1.3));
    p.drawLine(QPointF(2, 8.5), QPointF(14, 8.5));
  };
  g["WPI_SUPER"] = [](QPainter& p, const QColor& c) {
    letter(p, c, "x", 12, false, false, {0, 2, 11, 14});
    letter(p, QColor(0, 0, 200), "2", 7, true, false, {9, 0, 7, 8});
  };
  g["WPI_SUB"] = [](QPainter& p, const QColor& c) {
    letter(p, c, "x", 12, false, false, {0, 0, 11, 12});
    letter(p, QColor(0, 0, 200), "2", 7, true, false, {9, 8, 7, 8});
  };
  g["WPI_HYPERLINK"] = [](QPainter& p, const QColor& c) {
    p.setPen(inkPen(QColor(0, 0, 200), 1.5));
    p.drawRoundedRect(QRectF(1.5, 5.5, 7.5, 5), 2.5, 2.5);
    p.drawRoundedRect(QRectF(7, 5.5, 7.5, 5), 2.5, 2.5);
  };
  g["WPI_HIDDEN"] = [](QPainter& p, const QColor& c) {
    dashedFrame(p, c);
    letter(p, QColor(128, 128, 128), "a", 11, false, false, {0, 0, 16, 15});
  };
  g["WPI_RTFCODE"] = [](QPainter& p, const QColor& c) { letter(p, c, "{}", 12, true, false, {0, 0, 16, 15}); };
}

// Every alignment picture has five strokes and differs only in where each stroke starts and ends.
// For example, right alignment ends every stroke at 14 and varies the start.
void alignGlyphs(QHash<QString, Glyph>& g) {
  g["WPI_LEFT"] = [](QPainter& p, const QColor& c) { lines(p, c, {{2, 14}, {2, 10}, {2, 14}, {2, 9}, {2, 12}}); };
  g["WPI_RIGHT"] = [](QPainter& p, const QColor& c) { lines(p, c, {{2, 14}, {6, 14}, {2, 14}, {7, 14}, {4, 14}}); };
  g["WPI_CENTER"] = [](QPainter& p, const QColor& c) { lines(p, c, {{2, 14}, {4, 12}, {2, 14}, {5, 11}, {3, 13}}); };
  g["WPI_JUSTIFIED"] = [](QPainter& p, const QColor& c) { lines(p, c, {{2, 14}, {2, 14}, {2, 14}, {2, 14}, {2, 9}}); };
}

// Close reuses the new-file sheet and adds a red cross. Print setup draws the printer and then two
// blue strokes over it.
void fileGlyphs(QHash<QString, Glyph>& g) {
  g["WPI_NEW"] = [](QPainter& p, const QColor& c) { page(p, c, {3.5, 1.5, 9, 13}); };
  g["WPI_OPEN"] = [](QPainter& p, const QColor& c) {
    p.setPen(inkPen(c, 1.0));
    p.setBrush(QColor(240, 200, 90));
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
  };
  g["WPI_SAVE"] = [](QPainter& p, const QColor& c) {
    p.setPen(inkPen(c, 1.0));
    p.setBrush(QColor(60, 80, 160));
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 2.5, 7, 4));
    p.drawRect(QRectF(5.5, 9.5, 5, 4));
  };
  g["WPI_CLOSE"] = [](QPainter& p, const QColor& c) {
    page(p, c, {3.5, 1.5, 9, 13});
    p.setPen(inkPen(QColor(200, 0, 0), 1.5));
    p.drawLine(QPointF(6, 6), QPointF(10, 10));
    p.drawLine(QPointF(10, 6), QPointF(6, 10));
  };
  g["WPI_EXIT"] = [](QPainter& p, const QColor& c) {
    p.setPen(inkPen(c, 1.0));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    p.setPen(inkPen(QColor(0, 120, 0), 1.5));
    p.drawLine(QPointF(7, 8), QPointF(14, 8));
    p.drawLine(QPointF(11.5, 5.5), QPointF(14, 8));
    p.drawLine(QPointF(11.5, 10.5), QPointF(14, 8));
  };
  g["WPI_PRINT"] = [](QPainter& p, const QColor& c) { printer(p, c); };
  g["WPI_PRINTSETUP"] = [](QPainter& p, const QColor& c) {
    printer(p, c);
    p.setPen(inkPen(QColor(0, 0, 200), 1.0));
    p.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
    p.drawLine(QPointF(6, 3.5), QPointF(10, 3.5));
  };
}

// To-start and to-end put a 2-unit bar beside a triangle. Add and delete share the same horizontal
// bar; add also draws a vertical one.
void databaseGlyphs(QHash<QString, Glyph>& g) {
  g["WPI_NEXT"] = [](QPainter& p, const QColor& c) { triangle(p, c, 11, true); };
  g["WPI_PREV"] = [](QPainter& p, const QColor& c) { triangle(p, c, 5, false); };
  g["WPI_TOSTART"] = [](QPainter& p, const QColor& c) {
    triangle(p, c, 6, false);
    p.fillRect(QRectF(3, 3, 2, 10), c);
  };
  g["WPI_TOEND"] = [](QPainter& p, const QColor& c) {
    triangle(p, c, 10, true);
    p.fillRect(QRectF(11, 3, 2, 10), c);
  };
  g["WPI_ADD"] = [](QPainter& p, const QColor& c) {
    p.fillRect(QRectF(7, 3, 2, 10), c);
    p.fillRect(QRectF(3, 7, 10, 2), c);
  };
  g["WPI_DEL"] = [](QPainter& p, const QColor& c) { p.fillRect(QRectF(3, 7, 10, 2), c); };
  g["WPI_EDIT"] = [](QPainter& p, const QColor& c) {
    p.setPen(inkPen(c, 1.0));
    p.setBrush(QColor(240, 200, 90));
    p.drawPolygon(QPolygonF({{3, 13}, {4, 10}, {11, 3}, {13, 5}, {6, 12}}));
  };
  g["WPI_CANCEL"] = [](QPainter& p, const QColor& c) {
    p.setPen(inkPen(QColor(200, 0, 0), 2.0));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
  };
  g["WPI_POST"] = [](QPainter& p, const QColor& c) {
    p.setPen(inkPen(QColor(0, 130, 0), 2.0));
    p.drawPolyline(QPolygonF({{3, 8.5}, {6.5, 12}, {13, 4}}));
  };
}

// Copy draws its second sheet after the first, so the second overlaps it.
void editGlyphs(QHash<QString, Glyph>& g) {
  g["WPI_COPY"] = [](QPainter& p, const QColor& c) {
    page(p, c, {1.5, 1.5, 8, 10});
    page(p, c, {6.5, 4.5, 8, 10});
  };
  g["WPI_CUT"] = [](QPainter& p, const QColor& c) {
    p.setPen(inkPen(c, 1.2));
    p.drawLine(QPointF(5, 1.5), QPointF(10, 10));
    p.drawLine(QPointF(11, 1.5), QPointF(6, 10));
    p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
  };
  g["WPI_PASTE"] = [](QPainter& p, const QColor& c) {
    p.setPen(inkPen(c, 1.0));
    p.setBrush(QColor(200, 150, 90));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(4.5, 1.5, 4, 2));
    page(p, c, {7.5, 6.5, 7, 8});
  };
  g["WPI_SELALL"] = [](QPainter& p, const QColor& c) {
    dashedFrame(p, c);
    p.fillRect(QRectF(4, 4, 8, 8), QColor(60, 100, 200));
  };
  g["WPI_HIDESEL"] = [](QPainter& p, const QColor& c) { dashedFrame(p, c); };
  g["WPI_FIND"] = [](QPainter& p, const QColor& c) { magnifier(p, c, 6.5, 6.5, 4); };
  g["WPI_REPLACE"] = [](QPainter& p, const QColor& c) {
    magnifier(p, c, 5.5, 5.5, 3.5);
    p.setPen(inkPen(QColor(0, 0, 200), 1.3));
    p.drawLine(QPointF(9, 14), QPointF(15, 14));
    p.drawLine(QPointF(12.5, 11.5), QPointF(15, 14));
  };
  g["WPI_SPELL"] = [](QPainter& p, const QColor& c) {
    letter(p, c, "ABC", 7, true, false, {0, 0, 16, 8});
    p.setPen(inkPen(QColor(0, 130, 0), 1.8));
    p.drawPolyline(QPolygonF({{4, 11}, {7, 14}, {13, 8}}));
  };
}

// The table is built on the first call as a function-local static, which the language initialises
// once even across threads, and is shared afterwards. If a name were registered twice, the later
// function would win.
const QHash<QString, Glyph>& glyphs() {
  static const QHash<QString, Glyph> table = [] {
    QHash<QString, Glyph> g;
    styleGlyphs(g);
    alignGlyphs(g);
    fileGlyphs(g);
    databaseGlyphs(g);
    editGlyphs(g);
    return g;
  }();
  return table;
}

// Draws a named picture on demand, so QIcon can ask for any size instead of scaling a fixed image.
class ArtworkIconEngine : public QIconEngine {
 public:
  explicit ArtworkIconEngine(QString name) : m_name(std::move(name)) {}
  QIconEngine* clone() const override { return new ArtworkIconEngine(m_name); }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // Disabled icons go through the greyed pixmap so that coloured strokes lose their colour as
    // well. Other modes draw straight onto the painter.
    if (mode == QIcon::Disabled) {
      painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
      return;
    }
    paintButtonArtwork(*painter, rect, m_name, inkFor(mode));
  }
  // QIcon asks for the pixmap in device pixels on a scaled screen (and sets
  // the ratio itself), so drawing at exactly the requested size gives a 2x
  // screen twice the pixels rather than a blown-up small picture.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    QPixmap pm(size);
    // The pixmap starts transparent so that only the strokes cover it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintButtonArtwork(p, QRectF(QPointF(0, 0), QSizeF(size)), m_name, inkFor(mode));
    // The painter is ended before the pixmap is converted or returned.
    p.end();
    return mode == QIcon::Disabled ? greyed(pm) : pm;
  }
  QString key() const override { return QStringLiteral("velmora-artwork"); }

 private:
  // Disabled artwork is grey all over: a coloured stroke (a green tick, a red
  // line) would make a button that does nothing look usable.
  static QPixmap greyed(const QPixmap& picture) {
    // Each pixel's grey level (0..255) is mapped onto 140..200 and its alpha is kept. Black ink
    // becomes 140 and white 200, so strokes and fills stay distinct but muted.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int grey = 140 + qGray(row[x]) * 60 / 255;
        row[x] = qRgba(grey, grey, grey, qAlpha(row[x]));
      }
    }
    return QPixmap::fromImage(image);
  }
  static QColor inkFor(QIcon::Mode mode) {
    return mode == QIcon::Disabled ? QColor(150, 150, 150) : QColor(20, 20, 20);
  }
  QString m_name;
};

}  // namespace

void paintButtonArtwork(QPainter& painter, const QRectF& rect, const QString& pictureName, const QColor& ink) {
  // save and restore give the caller back its pen, brush, render hints and transform, all of which
  // the glyphs change.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The picture stays square: the shorter side sets the scale, and the square is centred. For a
  // rect of (0, 0, 40, 24), side is 24, the origin moves to (8, 0) and the scale is 1.5.
  const qreal side = qMin(rect.width(), rect.height());
  painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
  painter.scale(side / 16.0, side / 16.0);
  // The name is upper-cased before the lookup, so "wpi_bold" finds the bold picture.
  const auto it = glyphs().constFind(pictureName.toUpper());
  if (it != glyphs().constEnd()) {
    (*it)(painter, ink);
  } else {
    painter.setPen(inkPen(ink, 1.0));
    painter.drawRect(QRectF(2.5, 2.5, 11, 11));
  }
  painter.restore();
}

// The QIcon takes ownership of the engine.
QIcon buttonArtworkIcon(const QString& pictureName) { return QIcon(new ArtworkIconEngine(pictureName)); }

}  // namespace velmora::richtext
