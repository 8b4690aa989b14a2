#include "print/ui/entry_printing.h"

#include <QLocale>

#include "richtext/widgets/wp_rich_text.h"

namespace velmora::printui {

using richtext::TWPRichText;

namespace {

int toTwips(double inches) { return static_cast<int>(inches * 1440); }

// The paper's size in printer pixels, as the device reports it.
int truePrinterPageWidth(const PrintTarget& target) { return target.paperRect().width(); }
int truePrinterPageHeight(const PrintTarget& target) { return target.paperRect().height(); }

bool loadEntry(TWPRichText& editor, const PrintDays& days, QDate day) {
  const auto bytes = days.readEntry(day);
  if (!bytes) return false;
  editor.Clear();
  editor.LoadFromString(*bytes);
  return !editor.IsEmpty();
}

void SetWPPageSize(const PrintTarget& target, TWPRichText& document) {
  document.SetPageLayout(toTwips(kMarginInches), toTwips(kMarginInches), toTwips(kMarginInches + 0.3125),
                         toTwips(kMarginInches + 0.25),
                         static_cast<int>(static_cast<double>(truePrinterPageWidth(target)) / target.dpiX() * 1440),
                         static_cast<int>(static_cast<double>(truePrinterPageHeight(target)) / target.dpiY() * 1440));
}

void printHeader(QPainter& canvas, const QString& text, int x, int y, int w, int h) {
  canvas.setPen(QPen(Qt::black, 1));
  QFont font("Arial");
  font.setPointSize(12);
  font.setBold(true);
  font.setItalic(true);
  canvas.setFont(font);
  const int top = static_cast<int>(y + h * 0.5);
  canvas.drawText(QRect(x, top, w, h), Qt::AlignLeft | Qt::AlignTop, text);
  const int rule = y + h - h / 4;
  canvas.drawLine(x, rule, x + w, rule);
}

void printFooter(QPainter& canvas, int dpiY, int x, int y, int w) {
  const int q = static_cast<int>(dpiY * 0.25);
  canvas.setPen(QPen(Qt::black, 1));
  canvas.drawLine(x, y + q, x + w, y + q);
}

// One entry as one job: its pages with header and footer.
bool printOneEntry(PrintTarget& target, TWPRichText& document, const QString& headerText) {
  QPainter* canvas = target.beginJob();
  if (!canvas) return false;
  const auto& page = document.Header().page;
  const int resX = target.dpiX(), resY = target.dpiY();
  const QRect paper = target.paperRect(), printable = target.printableRect();
  const int offX = printable.left() - paper.left(), offY = printable.top() - paper.top();
  const int x = page.marginLeft * resX / 1440 - offX;
  const int y = page.marginTop * resY / 1440 - offY;
  const int w = (page.width - page.marginLeft - page.marginRight) * resX / 1440;
  const int h = (page.height - page.marginTop - page.marginBottom) * resY / 1440;
  document.PrintBand(canvas, x, y, w, h, 0, richtext::kBandBegin);
  int line = 0;
  for (bool first = true; first || line != 0; first = false) {
    if (!first && !target.newPage()) return false;
    printHeader(*canvas, headerText, x, 0, w, y);
    line = document.PrintBand(canvas, x, y, w, h, line, richtext::kBandPaint);
    printFooter(*canvas, resY, x, y + h, w);
  }
  document.PrintBand(nullptr, x, y, w, h, 0, richtext::kBandEnd);
  return target.endJob();
}

}  // namespace

PrintOutcome PrintEntriesSeperate(PrintTarget& target, TWPRichText& document, const PrintDays& days) {
  for (QDate day = days.from; day.isValid() && day <= days.to; day = day.addDays(1)) {
    if (loadEntry(document, days, day)) {
      SetWPPageSize(target, document);
      document.ReformatAll();
      if (!printOneEntry(target, document, QLocale().toString(day, QLocale::LongFormat))) return PrintOutcome::Failed;
    }
    if (days.afterDay && !days.afterDay(day)) return PrintOutcome::Cancelled;
  }
  return PrintOutcome::Completed;
}

}  // namespace velmora::printui
