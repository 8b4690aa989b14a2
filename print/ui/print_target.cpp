/*
 * Adapts a QPrinter to PrintTarget through one QPainter kept for the target's whole life. For PDF
 * output the painter stays active across jobs. Every job after the first starts with a new page,
 * endJob leaves the file open, and finish closes it. For other formats each endJob ends the
 * painter, so the next beginJob begins it again.
 */
#include "print/ui/print_target.h"

#include <QPageLayout>
#include <QPrinter>

namespace velmora::printui {

QPrinterTarget::QPrinterTarget(QPrinter& printer)
    : m_printer(printer), m_oneFile(printer.outputFormat() == QPrinter::PdfFormat) {}

QPrinterTarget::~QPrinterTarget() {
  if (m_painter.isActive()) m_painter.end();
}

QPainter* QPrinterTarget::beginJob() {
  ++m_jobs;
  if (m_painter.isActive()) {
    // The next job in the same PDF file.
    return m_printer.newPage() ? &m_painter : nullptr;
  }
  return m_painter.begin(&m_printer) ? &m_painter : nullptr;
}

bool QPrinterTarget::newPage() { return m_printer.newPage(); }

// For a single PDF file this reports success without ending the painter, so the next job carries
// on in the same file.
bool QPrinterTarget::endJob() { return m_oneFile || m_painter.end(); }

void QPrinterTarget::abortJob() {
  m_printer.abort();
  if (m_painter.isActive()) m_painter.end();
}

// It returns true when nothing is open, as after printer jobs that endJob already ended.
bool QPrinterTarget::finish() { return !m_painter.isActive() || m_painter.end(); }

int QPrinterTarget::dpiX() const { return m_printer.logicalDpiX(); }
int QPrinterTarget::dpiY() const { return m_printer.logicalDpiY(); }
QRect QPrinterTarget::paperRect() const { return m_printer.pageLayout().fullRectPixels(m_printer.resolution()); }
QRect QPrinterTarget::printableRect() const { return m_printer.pageLayout().paintRectPixels(m_printer.resolution()); }

std::unique_ptr<QPrinter> makePdfPrinter(const QString& fileName) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(fileName);
  return printer;
}

}  // namespace velmora::printui
