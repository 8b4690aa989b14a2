#pragma once
// TextPainter: paints formatted lines, paragraph shading and borders with a
// QPainter. One painter serves the screen and the printer: the caller
// translates to the text area and hands the measurer of that device.

#include <QPainter>
#include <QRawFont>
#include <functional>
#include <unordered_map>
#include <vector>

#include "richtext/core/character_attr.h"
#include "richtext/core/layout.h"
#include "richtext/core/word_scan.h"
#include "richtext/render/qt_text_measurer.h"

namespace velmora::richtext {

// The display styles of special text; any may be null.
struct DisplayStyles {
  const TCharacterAttr* insertPoint = nullptr;
  const TCharacterAttr* autoText = nullptr;
  const TCharacterAttr* hyperlink = nullptr;
  const TCharacterAttr* protectedText = nullptr;
};

// Paints the object a character stands for into its box.
using ObjectPainter = std::function<void(QPainter&, TChar code, uint16_t number, const QRect& box)>;

class TextPainter {
 public:
  TextPainter(const TTextHeader& header, QtTextMeasurer& measurer, TextLayout& layout)
      : m_header(header), m_measurer(measurer), m_layout(layout) {}

  void setStyles(const DisplayStyles& styles) { m_styles = styles; }
  void setObjectPainter(ObjectPainter painter) { m_objects = std::move(painter); }

  // Paints a line with its top at lineTop; x0 is the left edge of the layout
  // width. Characters selFrom..selTo-1 of the line are shown inverted; the
  // spans in `misspelled` (offsets in the line) get a red wavy underline.
  void paintLine(QPainter& p, const TParagraph& par, const TLine& line, int x0, int lineTop, int selFrom = -1,
                 int selTo = -1, const std::vector<WordSpan>& misspelled = {}) const;
  // Shading and borders of a paragraph (or cell) whose lines span top..top+height.
  void paintFrame(QPainter& p, const TParagraph& par, int x0, int top, int height) const;

  QColor colour(int index) const;

 private:
  struct Look {
    QFont font;
    QColor text;
    QColor back;       // invalid: no background
    QColor underline;  // invalid: the text colour
    bool underlined;
    bool struck;
  };
  Look lookOf(const TAttr& a) const;
  void paintRun(QPainter& p, const TLine& line, const std::vector<int>& xs, int from, int to, int left,
                int baseline) const;
  static void drawGlyphs(QPainter& p, const QRawFont& raw, const QList<quint32>& glyphs,
                         const QList<QPointF>& positions, QPointF origin);
  static void paintEachCharacter(QPainter& p, const QFont& font, const QRawFont& raw, const QString& text,
                                 const std::vector<int>& xs, int from, QPointF origin);
  void paintDecoration(QPainter& p, const Look& look, int x1, int x2, int baseline) const;
  static void paintWavyLine(QPainter& p, int x1, int x2, int y);

  const TTextHeader& m_header;
  QtTextMeasurer& m_measurer;
  TextLayout& m_layout;
  DisplayStyles m_styles;
  ObjectPainter m_objects;
  const QRawFont& rawFont(const QFont& font) const;
  mutable std::vector<int> m_xs;
  mutable std::unordered_map<QString, QRawFont> m_rawFonts;  // character positions of the line being painted
};

}  // namespace velmora::richtext
