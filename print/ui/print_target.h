#pragma once
// The printer as a print run sees it: print jobs made of pages, and the
// device's resolution and paper. Printing to a printer makes every job a
// document of its own; printing to one PDF file puts the jobs one after
// another into that file, each from a new page.

#include <QPainter>
#include <QRect>
#include <QString>
#include <memory>

class QPrinter;

namespace velmora::printui {

class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  // Starts a job; its painter has its origin at the top-left corner of the
  // printable area. nullptr when the device refused to start.
  virtual QPainter* beginJob() = 0;
  virtual bool newPage() = 0;
  virtual bool endJob() = 0;
  virtual void abortJob() = 0;
  virtual int dpiX() const = 0;
  virtual int dpiY() const = 0;
  // The whole paper and the printable area, in device pixels, both measured
  // from the paper's top-left corner.
  virtual QRect paperRect() const = 0;
  virtual QRect printableRect() const = 0;
  // Jobs started so far.
  int jobCount() const { return m_jobs; }

 protected:
  int m_jobs = 0;
};

class QPrinterTarget : public PrintTarget {
 public:
  explicit QPrinterTarget(QPrinter& printer);
  ~QPrinterTarget() override;

  QPainter* beginJob() override;
  bool newPage() override;
  bool endJob() override;
  void abortJob() override;
  int dpiX() const override;
  int dpiY() const override;
  QRect paperRect() const override;
  QRect printableRect() const override;
  // Ends the PDF file (printers end each job in endJob).
  bool finish();

 private:
  QPrinter& m_printer;
  QPainter m_painter;
  bool m_oneFile = false;
};

// A printer writing the file fileName as PDF, at the resolution and with the
// page of a printer: what File > Print writes when the user prints to a file,
// and what the command line prints.
std::unique_ptr<QPrinter> makePdfPrinter(const QString& fileName);

}  // namespace velmora::printui
