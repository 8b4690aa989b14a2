#include "richtext/render/text_painter.h"

#include "platform/base/cp1252.h"
#include "platform/base/units.h"

namespace velmora::richtext {

namespace {

constexpr uint32_t kMetricStyles = kStyleBold | kStyleItalic | kStyleSuperscript | kStyleSubscript;

QString toQString(const char* text, int count) {
  QString s;
  s.reserve(count);
  for (int i = 0; i < count; ++i) {
    const char32_t u = base::cp1252ToUnicode(static_cast<unsigned char>(text[i]));
    s.append(QChar(static_cast<char16_t>(u)));
  }
  return s;
}

bool forced(TThreeState s, bool own) { return s == TThreeState::tsIgnore ? own : s == TThreeState::tsTRUE; }

QColor rgb(const TRgb& c) { return QColor(c.r, c.g, c.b); }

}  // namespace

QColor TextPainter::colour(int index) const {
  if (index < 0 || index >= kColourCount) return Qt::black;
  return rgb(m_header.colours[index]);
}

TextPainter::Look TextPainter::lookOf(const TAttr& a) const {
  const std::string& name = a.font < kFontCount ? m_header.fonts[a.font].name : m_header.fonts[0].name;
  Look look{m_measurer.font(FontKey{name, a.size ? a.size : 10, a.style & kMetricStyles}), colour(a.textColour()),
            a.backColour() ? colour(a.backColour()) : QColor(), QColor()};
  bool underline = a.style & (kStyleUnderline | kStyleDoubleUnderline), strike = a.style & kStyleStrikeout;
  for (const TCharacterAttr* s : {m_styles.insertPoint, m_styles.autoText, m_styles.hyperlink, m_styles.protectedText}) {
    if (!s || !(a.style & s->styleBit())) continue;
    underline = forced(s->underline(), underline);
    strike = forced(s->strikeOut(), strike);
    if (s->useTextColor()) look.text = rgb(s->textColor());
    if (s->useBackgroundColor()) look.back = rgb(s->backgroundColor());
    if (s->useUnderlineColor() && underline) look.underline = rgb(s->underlineColor());
  }
  look.font.setUnderline(underline && !look.underline.isValid());
  look.font.setStrikeOut(strike);
  if (look.underline.isValid()) look.font.setUnderline(false);
  return look;
}

void TextPainter::paintRun(QPainter& p, const TLine& line, int from, int to, int x, int baseline) const {
  const TAttr& a = line.attrs[from];
  const Look look = lookOf(a);
  const int width = charX(line, to) - charX(line, from);
  if (look.back.isValid()) p.fillRect(x, baseline - line.ascent, width, line.height, look.back);
  int shift = 0;
  if (a.style & kStyleSuperscript) shift = -a.ascent / 2;
  if (a.style & kStyleSubscript) shift = a.ascent / 3;
  p.setFont(look.font);
  p.setPen(look.text);
  p.drawText(x, baseline + shift, toQString(&line.text[from], to - from));
  if (look.underline.isValid()) {
    p.setPen(look.underline);
    p.drawLine(x, baseline + 2, x + width - 1, baseline + 2);
  }
}

void TextPainter::paintLine(QPainter& p, const TParagraph& par, const TLine& line, int x0, int lineTop, int selFrom,
                            int selTo) const {
  const int left = x0 + m_layout.lineLeft(par, line);
  const int baseline = lineTop + line.ascent;
  int i = 0;
  while (i < line.length) {
    const TAttr& a = line.attrs[i];
    const char c = line.text[i];
    if (a.width <= 0 || c == '\t' || c == ' ' || c == kSoftLineBreak) {
      // Blanks and tabs paint only their background; they split runs so that
      // justification and tab stops place every word where layout put it.
      if (a.width > 0 && a.backColour()) p.fillRect(left + charX(line, i), lineTop, a.width, line.height, colour(a.backColour()));
      ++i;
      continue;
    }
    if ((a.style & kStyleObject) && (c == kObjectByTag || c == kObjectBySerial)) {
      if (m_objects) m_objects(p, c, a.number, QRect(left + charX(line, i), baseline - a.ascent, a.width, a.height));
      ++i;
      continue;
    }
    int j = i + 1;
    while (j < line.length && line.attrs[j].sameFormat(a) && line.attrs[j].width > 0 && line.text[j] != ' ' &&
           line.text[j] != '\t' && static_cast<unsigned char>(line.text[j]) > 2)
      ++j;
    paintRun(p, line, i, j, left + charX(line, i), baseline);
    i = j;
  }
  if (selFrom >= 0 && selTo > selFrom) {
    const int x1 = left + charX(line, selFrom), x2 = left + charX(line, std::min<int>(selTo, line.length));
    const int extra = selTo > line.length ? 6 : 0;  // the selected paragraph end
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(QRect(x1, lineTop, x2 - x1 + extra, line.height), Qt::white);
    p.restore();
  }
}

void TextPainter::paintFrame(QPainter& p, const TParagraph& par, int x0, int top, int height) const {
  const int left = x0 + m_layout.leftOffset(par, false) - (par.border.hasBorder() ? 1 : 0);
  const int right = x0 + m_layout.layoutWidth() - m_layout.rightOffset(par) + (par.border.hasBorder() ? 1 : 0);
  const QRect box(left, top, right - left, height);
  if (par.shading > 0) {
    QColor back = (par.shadingColours >> 4) ? colour(par.shadingColours >> 4) : QColor(Qt::white);
    const QColor fore = colour(par.shadingColours & 0x0F);
    const int s = std::min<int>(par.shading, 100);
    back.setRgb((back.red() * (100 - s) + fore.red() * s) / 100, (back.green() * (100 - s) + fore.green() * s) / 100,
                (back.blue() * (100 - s) + fore.blue() * s) / 100);
    p.fillRect(box, back);
  }
  if (!par.border.hasBorder()) return;
  const uint8_t f = par.border.flags;
  QPen pen(colour(par.border.colour()));
  pen.setWidth(std::max(1, base::mulDiv(par.border.width, m_measurer.resolutionX(), 72)));
  if (par.border.style & kBorderDotted) pen.setStyle(Qt::DotLine);
  p.setPen(pen);
  const bool box4 = f & kBorderBox;
  if (box4 || (f & kBorderTop)) p.drawLine(box.topLeft(), box.topRight());
  if (box4 || (f & kBorderBottom)) p.drawLine(box.bottomLeft(), box.bottomRight());
  if (box4 || (f & kBorderLeft)) p.drawLine(box.topLeft(), box.bottomLeft());
  if (box4 || (f & kBorderRight)) p.drawLine(box.topRight(), box.bottomRight());
}

}  // namespace velmora::richtext
