// TWPRichText: printing. The document is laid out again for the printer's
// resolution and the page's text width; the screen layout comes back after.
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "platform/base/units.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

int TWPRichText::PrintBand(QPainter* canvas, int x, int y, int w, int h, int firstLine, int mode) {
  QPaintDevice* device = canvas ? canvas->device() : nullptr;
  // A new device layout is built on kBandBegin, when none exists yet, or when w differs from the
  // width of the existing print layout; otherwise later bands reuse the same pagination.
  if ((mode & kBandBegin) || !m_paginator || (m_print && m_print->layout().layoutWidth() != w)) {
    const QtTextMeasurer& screen = m_screen.measurer();
    // Without a canvas the screen measurer's resolution is used, so measuring still works with a
    // null painter.
    const int resX = device ? device->logicalDpiX() : screen.resolutionX();
    const int resY = device ? device->logicalDpiY() : screen.resolutionY();
    m_print = std::make_unique<DeviceRendering>(*m_doc, resX, resY, objectPainter());
    TextLayout& layout = m_print->layout();
    layout.setLayoutWidth(w);
    // The screen layout's options are copied, so printed lines break by the same rules, only at
    // the device's resolution and at width w.
    layout.options() = m_screen.layout().options();
    layout.formatDocument(m_doc->firstParagraph(), true);
    m_paginator = std::make_unique<Paginator>(m_doc->firstParagraph());
  }
  int next = 0;
  // Only kBandPaint with a canvas draws; any other call just measures, and the test shows that
  // measuring returns the same next line that painting would.
  if ((mode & kBandPaint) && canvas) {
    const TextPainter& painter = m_print->painter();
    const Paginator::PaintLine paint = [&](const TParagraph& par, const TLine& line, int top) {
      // A paragraph's frame is drawn once, when its first line is reached, with the height of the
      // whole paragraph.
      if (&line == par.firstLine.get()) painter.paintFrame(*canvas, par, x, y + top, paragraphHeight(par));
      painter.paintLine(*canvas, par, line, x, y + top);
    };
    // The result is the first line that did not fit into h, or 0 once the document's end is
    // reached; a band lower than one line still advances by one line.
    next = m_paginator->printBand(firstLine, h, &paint);
  } else {
    next = m_paginator->printBand(firstLine, h);
  }
  if (mode & kBandEnd) {
    // Back to the screen: every paragraph is measured and broken again.
    m_paginator.reset();
    m_print.reset();
    ReformatAll();
  }
  return next;
}

bool TWPRichText::Print(QPrinter& printer) {
  const TPage& page = m_doc->header().page;
  QPainter painter;
  // If the printer cannot start, the error text is kept in m_lastError and nothing is laid out.
  if (!painter.begin(&printer)) {
    m_lastError = tr("The printer could not be started.");
    return false;
  }
  const int resX = printer.logicalDpiX(), resY = printer.logicalDpiY();
  // Margins count from the paper's edge; the painter's origin is the printable area.
  const QRect paper = printer.pageLayout().fullRectPixels(resX);
  const QRect printable = printer.pageLayout().paintRectPixels(resX);
  // offX and offY are how far the printable area starts inside the paper; subtracting them places
  // the margins as measured from the paper's edge.
  const int offX = printable.left() - paper.left(), offY = printable.top() - paper.top();
  auto pixelsX = [resX](int32_t twips) { return base::toPixels(base::Twips{twips}, resX).value; };
  auto pixelsY = [resY](int32_t twips) { return base::toPixels(base::Twips{twips}, resY).value; };
  const int x = pixelsX(page.marginLeft) - offX;
  const int y = pixelsY(page.marginTop) - offY;
  // The text area is the page size minus both margins, in device pixels; for example, at 600 dpi a
  // width of 1440 twips, one inch, is about 600 pixels.
  const int w = pixelsX(page.width - page.marginLeft - page.marginRight);
  const int h = pixelsY(page.height - page.marginTop - page.marginBottom);
  int line = 0, pageNumber = 1;
  // This kBandBegin call builds the print layout once for the whole job, before the first page.
  PrintBand(&painter, x, y, w, h, 0, kBandBegin);
  do {
    if (pageNumber > 1) printer.newPage();
    // The header gets the strip from the painter's top down to the top margin, and the footer the
    // strip from the text's bottom to the printable area's bottom; both receive the page number
    // and the page's first line.
    if (PrintHeader) PrintHeader(this, painter, x, 0, w, y, pageNumber, line);
    const int next = PrintBand(&painter, x, y, w, h, line, kBandPaint);
    if (PrintFooter) PrintFooter(this, painter, x, y + h, w, printable.height() - (y + h), pageNumber, line);
    line = next;
    ++pageNumber;
  } while (line != 0);
  // kBandEnd drops the print layout and reformats every paragraph for the screen.
  PrintBand(nullptr, x, y, w, h, 0, kBandEnd);
  painter.end();
  return true;
}

}  // namespace velmora::richtext
