#include "richtext/render/text_painter.h"

#include <QGlyphRun>
#include <QRawFont>

#include "platform/base/cp1252.h"
#include "platform/base/units.h"

namespace velmora::richtext {

namespace {

constexpr uint32_t kMetricStyles = kStyleBold | kStyleItalic | kStyleSuperscript | kStyleSubscript;

QString toQString(const TChar* text, int count, const QRawFont& font) {
  const auto hasGlyph = [&font](char32_t c) { return font.supportsCharacter(static_cast<uint>(c)); };
  std::u32string shown(text, static_cast<size_t>(count));
  for (char32_t& c : shown) c = shownCharacter(c, hasGlyph);
  return QString::fromUcs4(shown.data(), count);
}

bool forced(TThreeState s, bool own) { return s == TThreeState::tsIgnore ? own : s == TThreeState::tsTRUE; }

QColor rgb(const TRgb& c) { return QColor(c.r, c.g, c.b); }

}  // namespace

QColor TextPainter::colour(int index) const {
  if (index < 0 || index >= m_header.colours.count) return Qt::black;
  return rgb(m_header.colours[index]);
}

TextPainter::Look TextPainter::lookOf(const TAttr& a) const {
  const std::string& name = a.font < kFontCount ? m_header.fonts[a.font].name : m_header.fonts[0].name;
  Look look{m_measurer.font(FontKey{name, a.size ? a.size : 10, a.style & kMetricStyles}),
            colour(a.textColour()),
            a.backColour() ? colour(a.backColour()) : QColor(),
            QColor(),
            false,
            false};
  bool underline = a.style & (kStyleUnderline | kStyleDoubleUnderline), strike = a.style & kStyleStrikeout;
  for (const TCharacterAttr* s :
       {m_styles.insertPoint, m_styles.autoText, m_styles.hyperlink, m_styles.protectedText}) {
    if (!s || !(a.style & s->styleBit())) continue;
    underline = forced(s->underline(), underline);
    strike = forced(s->strikeOut(), strike);
    if (s->useTextColor()) look.text = rgb(s->textColor());
    if (s->useBackgroundColor()) look.back = rgb(s->backgroundColor());
    if (s->useUnderlineColor() && underline) look.underline = rgb(s->underlineColor());
  }
  look.underlined = underline;
  look.struck = strike;
  return look;
}

const QRawFont& TextPainter::rawFont(const QFont& font) const {
  const QString key = font.key();
  auto it = m_rawFonts.find(key);
  if (it == m_rawFonts.end()) it = m_rawFonts.emplace(key, QRawFont::fromFont(font)).first;
  return it->second;
}

// Glyphs are placed at the positions layout gave the characters, so text
// always stands where caret and selection expect it.
void TextPainter::paintRun(QPainter& p, const TLine& line, const std::vector<int>& xs, int from, int to, int left,
                           int baseline) const {
  const TAttr& a = line.attrs[from];
  const Look look = lookOf(a);
  if (look.back.isValid())
    p.fillRect(left + xs[from], baseline - line.ascent, xs[to] - xs[from], line.height, look.back);
  int shift = 0;
  if (a.style & kStyleSuperscript) shift = -a.ascent / 2;
  if (a.style & kStyleSubscript) shift = a.ascent / 3;
  const QRawFont& raw = rawFont(look.font);
  const QString text = toQString(&line.text[from], to - from, raw);
  QList<quint32> glyphs = raw.glyphIndexesForString(text);
  p.setPen(look.text);
  if (glyphs.size() == to - from && !glyphs.contains(0u)) {
    QList<QPointF> positions;
    positions.reserve(to - from);
    for (int i = from; i < to; ++i) positions.append(QPointF(xs[i] - xs[from], 0));
    drawGlyphs(p, raw, glyphs, positions, QPointF(left + xs[from], baseline + shift));
  } else {
    paintEachCharacter(p, look.font, raw, text, xs, from, QPointF(left + xs[from], baseline + shift));
  }
  paintDecoration(p, look, left + xs[from], left + xs[to], baseline + shift);
}

void TextPainter::drawGlyphs(QPainter& p, const QRawFont& raw, const QList<quint32>& glyphs,
                             const QList<QPointF>& positions, QPointF origin) {
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  p.drawGlyphRun(origin, run);
}

// A run holding characters the font lacks (or beyond the first plane): the
// font's own glyphs still stand where layout put them, and every other
// character is drawn through the QFont, which takes it from a font that has
// it, measured the same way (QtTextMeasurer).
void TextPainter::paintEachCharacter(QPainter& p, const QFont& font, const QRawFont& raw, const QString& text,
                                     const std::vector<int>& xs, int from, QPointF origin) {
  QList<quint32> glyphs;
  QList<QPointF> positions;
  p.setFont(font);
  int i = from;
  for (const char32_t c : text.toStdU32String()) {
    const QString one = QString::fromUcs4(&c, 1);
    const QPointF at(xs[i] - xs[from], 0);
    ++i;
    const QList<quint32> glyph = raw.supportsCharacter(c) ? raw.glyphIndexesForString(one) : QList<quint32>{};
    if (glyph.size() == 1 && glyph[0] != 0) {
      glyphs.append(glyph[0]);
      positions.append(at);
    } else {
      p.drawText(origin + at, one);
    }
  }
  if (!glyphs.isEmpty()) drawGlyphs(p, raw, glyphs, positions, origin);
}

// Underline and strike-through are drawn here rather than by the glyph run:
// a glyph run's own lines come out shifted by the painter's translation.
void TextPainter::paintDecoration(QPainter& p, const Look& look, int x1, int x2, int baseline) const {
  if (!look.underlined && !look.struck) return;
  const QFontMetrics fm(look.font);
  const int thickness = std::max(1, fm.lineWidth());
  if (look.underlined)
    p.fillRect(x1, baseline + std::max(1, fm.underlinePos()) - thickness / 2, x2 - x1, thickness,
               look.underline.isValid() ? look.underline : look.text);
  if (look.struck) p.fillRect(x1, baseline - fm.strikeOutPos() - thickness / 2, x2 - x1, thickness, look.text);
}

// A zigzag two pixels high under the baseline: the usual mark of a word the
// dictionaries do not know. Drawn from one small tile, as a line may hold many.
void TextPainter::paintWavyLine(QPainter& p, int x1, int x2, int y) {
  if (x2 <= x1) return;
  static const QPixmap tile = [] {
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb red = qRgb(220, 0, 0);
    for (auto [x, y] : {std::pair{0, 2}, {1, 1}, {2, 0}, {3, 1}}) image.setPixel(x, y, red);
    return QPixmap::fromImage(image);
  }();
  p.drawTiledPixmap(QRect(x1, y, x2 - x1, 3), tile, QPoint(x1 % 4, 0));
}

void TextPainter::paintLine(QPainter& p, const TParagraph& par, const TLine& line, int x0, int lineTop, int selFrom,
                            int selTo, const std::vector<WordSpan>& misspelled) const {
  const int left = x0 + m_layout.lineLeft(par, line);
  const int baseline = lineTop + line.ascent;
  std::vector<int>& xs = m_xs;
  charPositions(line, xs);
  auto drawn = [&](int i) {
    const TChar c = line.text[i];
    return line.attrs[i].width > 0 && c != '\t' && c != kSoftLineBreak &&
           !((line.attrs[i].style & kStyleObject) && c <= 2);
  };
  int i = 0;
  while (i < line.length) {
    const TAttr& a = line.attrs[i];
    const TChar c = line.text[i];
    if ((a.style & kStyleObject) && (c == kObjectByTag || c == kObjectBySerial)) {
      if (m_objects)
        m_objects(p, c, a.number, QRect(left + xs[i], baseline - a.ascent, a.width, m_layout.objectDrawHeight(c, a)));
      ++i;
      continue;
    }
    if (!drawn(i)) {  // tabs and invisible characters paint only their background
      if (a.width > 0 && a.backColour())
        p.fillRect(left + xs[i], lineTop, xs[i + 1] - xs[i], line.height, colour(a.backColour()));
      ++i;
      continue;
    }
    int j = i + 1;
    while (j < line.length && line.attrs[j].sameFormat(a) && drawn(j)) ++j;
    // Blanks that end a line take no part in its look.
    int end = j;
    while (end > i && line.text[end - 1] == ' ' && end == line.length) --end;
    if (end > i) paintRun(p, line, xs, i, end, left, baseline);
    i = j;
  }
  // Inside the line's own box, which is what a repaint of the line covers.
  const int waveTop = std::max(lineTop, std::min(baseline + 1, lineTop + line.height - 3));
  for (const WordSpan& w : misspelled)
    paintWavyLine(p, left + xs[std::min<int>(w.start, line.length)], left + xs[std::min<int>(w.end, line.length)],
                  waveTop);
  if (selFrom >= 0 && selTo > selFrom) {
    const int x1 = left + xs[std::min<int>(selFrom, line.length)], x2 = left + xs[std::min<int>(selTo, line.length)];
    const int extra = selTo > line.length ? 6 : 0;  // the selected paragraph end
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(QRect(x1, lineTop, x2 - x1 + extra, line.height), Qt::white);
    p.restore();
  }
}

// Shading fills the text area with its spacing; border lines stand just
// outside it, so they never cover text.
void TextPainter::paintFrame(QPainter& p, const TParagraph& par, int x0, int top, int height) const {
  const bool bordered = par.border.hasBorder();
  const int spacingTwips = par.border.spacing() * 567 / 10;
  const int spacingX = bordered ? m_measurer.pixelsX(base::Twips{spacingTwips}).value + 1 : 0;
  const int left = x0 + m_layout.leftOffset(par, false) - spacingX;
  const int right = x0 + m_layout.layoutWidth() - m_layout.rightOffset(par) + spacingX;
  // The frame encloses the lines, not the space before and after them.
  const int before = m_measurer.pixelsY(base::Twips{std::max(0, par.spaceBefore)}).value;
  const int after = m_measurer.pixelsY(base::Twips{std::max(0, par.spaceAfter)}).value;
  const int penX = std::max(1, m_measurer.pixelsX(base::Twips{par.border.widthTwips()}).value);
  const int penY = std::max(1, m_measurer.pixelsY(base::Twips{par.border.widthTwips()}).value);
  const uint8_t f = par.border.flags;
  const bool box4 = f & kBorderBox;
  const int inTop = bordered && (box4 || (f & kBorderTop)) ? penY : 0;
  const int inBottom = bordered && (box4 || (f & kBorderBottom)) ? penY : 0;
  const QRect inner(left, top + before + inTop, right - left, std::max(1, height - before - after - inTop - inBottom));
  if (par.shading > 0) {
    QColor back = par.shadingBack() ? colour(par.shadingBack()) : QColor(Qt::white);
    const QColor fore = colour(par.patternColour());
    const int s = std::min<int>(par.shading, 100);
    back.setRgb((back.red() * (100 - s) + fore.red() * s) / 100, (back.green() * (100 - s) + fore.green() * s) / 100,
                (back.blue() * (100 - s) + fore.blue() * s) / 100);
    p.fillRect(inner, back);
  }
  if (!bordered) return;
  const QColor c = colour(par.border.colour());
  const QRect outer = inner.adjusted(-penX, -inTop, penX, inBottom);
  // Lines as filled bands: exact widths on every device, dotted ones in steps.
  auto band = [&](const QRect& r) {
    if (!(par.border.style & kBorderDotted)) return p.fillRect(r, c);
    const bool across = r.width() >= r.height();
    const int step = 2 * std::max(penX, penY);
    for (int at = 0; at < (across ? r.width() : r.height()); at += step)
      p.fillRect(across ? QRect(r.left() + at, r.top(), step / 2, r.height())
                        : QRect(r.left(), r.top() + at, r.width(), step / 2),
                 c);
  };
  if (inTop) band(QRect(outer.left(), outer.top(), outer.width(), inTop));
  if (inBottom) band(QRect(outer.left(), outer.bottom() - inBottom + 1, outer.width(), inBottom));
  if (box4 || (f & kBorderLeft)) band(QRect(outer.left(), outer.top(), penX, outer.height()));
  if (box4 || (f & kBorderRight)) band(QRect(outer.right() - penX + 1, outer.top(), penX, outer.height()));
}

}  // namespace velmora::richtext
