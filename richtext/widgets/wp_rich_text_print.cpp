// TWPRichText: printing. The document is laid out again for the printer's
// resolution and the page's text width; the screen layout comes back after.
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "platform/base/units.h"
#include "richtext/core/object_extent.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

int TWPRichText::PrintBand(QPainter* canvas, int x, int y, int w, int h, int firstLine, int mode) {
  QPaintDevice* device = canvas ? canvas->device() : nullptr;
  if ((mode & kBandBegin) || !m_paginator || (m_printLayout && m_printLayout->layoutWidth() != w)) {
    const int resX = device ? device->logicalDpiX() : m_measurer.resolutionX();
    const int resY = device ? device->logicalDpiY() : m_measurer.resolutionY();
    m_printMeasurer = std::make_unique<QtTextMeasurer>(resX, resY);
    m_printLayout = std::make_unique<TextLayout>(m_doc->header(), *m_printMeasurer);
    m_printLayout->setObjectLookup(
        [this](char code, uint16_t number) { return objectExtent(m_doc->objectForCharacter(code, number)); });
    m_printLayout->setLayoutWidth(w);
    m_printLayout->options() = m_layout->options();
    m_printLayout->formatDocument(m_doc->firstParagraph(), true);
    m_paginator = std::make_unique<Paginator>(m_doc->firstParagraph());
  }
  int next = 0;
  if ((mode & kBandPaint) && canvas) {
    TextPainter painter(m_doc->header(), *m_printMeasurer, *m_printLayout);
    painter.setStyles({&m_doc->InsertPointAttr, &m_doc->AutomaticTextAttr, &m_doc->HyperlinkTextAttr,
                       &m_doc->ProtectedTextAttr});
    painter.setObjectPainter([this](QPainter& p, char code, uint16_t number, const QRect& box) { paintObject(p, code, number, box); });
    const Paginator::PaintLine paint = [&](const TParagraph& par, const TLine& line, int top) {
      if (&line == par.firstLine.get()) painter.paintFrame(*canvas, par, x, y + top, paragraphHeight(par));
      painter.paintLine(*canvas, par, line, x, y + top);
    };
    next = m_paginator->printBand(firstLine, h, &paint);
  } else {
    next = m_paginator->printBand(firstLine, h);
  }
  if (mode & kBandEnd) {
    // Back to the screen: every paragraph is measured and broken again.
    m_paginator.reset();
    m_printLayout.reset();
    m_printMeasurer.reset();
    ReformatAll();
  }
  return next;
}

bool TWPRichText::Print(QPrinter& printer) {
  const TPage& page = m_doc->header().page;
  QPainter painter;
  if (!painter.begin(&printer)) {
    m_lastError = tr("The printer could not be started.");
    return false;
  }
  const int resX = printer.logicalDpiX(), resY = printer.logicalDpiY();
  // Margins count from the paper's edge; the painter's origin is the printable area.
  const QRect paper = printer.pageLayout().fullRectPixels(resX);
  const QRect printable = printer.pageLayout().paintRectPixels(resX);
  const int offX = printable.left() - paper.left(), offY = printable.top() - paper.top();
  const int x = base::mulDiv(page.marginLeft, resX, 1440) - offX;
  const int y = base::mulDiv(page.marginTop, resY, 1440) - offY;
  const int w = base::mulDiv(page.width - page.marginLeft - page.marginRight, resX, 1440);
  const int h = base::mulDiv(page.height - page.marginTop - page.marginBottom, resY, 1440);
  int line = 0, pageNumber = 1;
  PrintBand(&painter, x, y, w, h, 0, kBandBegin);
  do {
    if (pageNumber > 1) printer.newPage();
    if (PrintHeader) PrintHeader(this, painter, x, 0, w, y, pageNumber, line);
    const int next = PrintBand(&painter, x, y, w, h, line, kBandPaint);
    if (PrintFooter) PrintFooter(this, painter, x, y + h, w, printable.height() - (y + h), pageNumber, line);
    line = next;
    ++pageNumber;
  } while (line != 0);
  PrintBand(nullptr, x, y, w, h, 0, kBandEnd);
  painter.end();
  return true;
}

}  // namespace velmora::richtext
