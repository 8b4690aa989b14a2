/*
 * Prints diary entries on a printer target, either each day as its own job or all days merged into
 * one job. In separate mode each loaded entry gets the printer's page size, and its pages are
 * painted band by band, with a header band holding the long date above and a rule below. In merged
 * mode each entry is copied, under a date heading, into a second document sized to the text area.
 * Entries are then stacked down the page, each band fitted to the quarter inch. After each day the
 * caller's afterDay may cancel the walk.
 */
#include "print/ui/entry_printing.h"

#include <QLocale>

#include "platform/base/cp1252.h"

#include "richtext/widgets/wp_rich_text.h"

namespace velmora::printui {

using richtext::TWPRichText;

namespace {

// 1440 twips make an inch, so 0.5 inches gives 720.
int toTwips(double inches) { return static_cast<int>(inches * 1440); }

// The paper's size in printer pixels, as the device reports it.
int truePrinterPageWidth(const PrintTarget& target) { return target.paperRect().width(); }
int truePrinterPageHeight(const PrintTarget& target) { return target.paperRect().height(); }

// Clearing first keeps the previous day's text out; an entry that loads empty counts as no entry.
bool loadEntry(TWPRichText& editor, const PrintDays& days, QDate day) {
  const auto bytes = days.readEntry(day);
  if (!bytes) return false;
  editor.Clear();
  editor.loadFromString(*bytes);
  return !editor.IsEmpty();
}

// The page size is converted from printer pixels: 5100 pixels wide at 600 dpi is 8.5 inches, or
// 12240 twips.
void SetWPPageSize(const PrintTarget& target, TWPRichText& document) {
  document.SetPageLayout(toTwips(kMarginInches), toTwips(kMarginInches), toTwips(kMarginInches + 0.3125),
                         toTwips(kMarginInches + 0.25),
                         static_cast<int>(static_cast<double>(truePrinterPageWidth(target)) / target.dpiX() * 1440),
                         static_cast<int>(static_cast<double>(truePrinterPageHeight(target)) / target.dpiY() * 1440));
}

// The header band spans from y to y + h. Its text starts halfway down and the rule sits three
// quarters down: with h = 600, the text is at y + 300 and the rule at y + 450.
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
  // The footer rule sits a quarter inch below the text area: 150 pixels at 600 dpi.
  const int q = static_cast<int>(dpiY * 0.25);
  canvas.setPen(QPen(Qt::black, 1));
  canvas.drawLine(x, y + q, x + w, y + q);
}

// One entry as one job: its pages with header and footer.
bool printOneEntry(PrintTarget& target, TWPRichText& document, const QString& headerText) {
  QPainter* canvas = target.beginJob();
  // beginJob giving no painter means the job could not start.
  if (!canvas) return false;
  const auto& page = document.Header().page;
  const int resX = target.dpiX(), resY = target.dpiY();
  const QRect paper = target.paperRect(), printable = target.printableRect();
  // Margins are measured from the paper's edge, but drawing is placed after subtracting the
  // printable area's offset from the paper.
  const int offX = printable.left() - paper.left(), offY = printable.top() - paper.top();
  // For example, a 1440-twip margin at 600 dpi is 600 pixels, less offX.
  const int x = page.marginLeft * resX / 1440 - offX;
  const int y = page.marginTop * resY / 1440 - offY;
  const int w = (page.width - page.marginLeft - page.marginRight) * resX / 1440;
  const int h = (page.height - page.marginTop - page.marginBottom) * resY / 1440;
  document.PrintBand(canvas, x, y, w, h, 0, richtext::kBandBegin);
  int line = 0;
  // The loop runs at least once and goes on while PrintBand returns a nonzero line to continue
  // from; every page after the first is started by newPage.
  for (bool first = true; first || line != 0; first = false) {
    if (!first && !target.newPage()) return false;
    printHeader(*canvas, headerText, x, 0, w, y);
    line = document.PrintBand(canvas, x, y, w, h, line, richtext::kBandPaint);
    printFooter(*canvas, resY, x, y + h, w);
  }
  // The end call paints nothing, so no painter is passed.
  document.PrintBand(nullptr, x, y, w, h, 0, richtext::kBandEnd);
  return target.endJob();
}

}  // namespace

// Each day with an entry becomes its own complete job. A printer failure stops the walk, and the
// jobs already finished stay printed.
PrintOutcome PrintEntriesSeperate(PrintTarget& target, TWPRichText& document, const PrintDays& days) {
  // A range with from after to prints nothing; isValid stops the walk if addDays leaves the valid
  // dates.
  for (QDate day = days.from; day.isValid() && day <= days.to; day = day.addDays(1)) {
    if (loadEntry(document, days, day)) {
      SetWPPageSize(target, document);
      document.ReformatAll();
      if (!printOneEntry(target, document, QLocale().toString(day, QLocale::LongFormat))) return PrintOutcome::Failed;
    }
    // afterDay is called for every day, with or without an entry, and returning false cancels the
    // rest.
    if (days.afterDay && !days.afterDay(day)) return PrintOutcome::Cancelled;
  }
  return PrintOutcome::Completed;
}

namespace {

// Where merged mode places entries on a page, in printer pixels (twips where
// named so): the page's text area and the steps of the fitting.
struct MergedGeometry {
  int top, left, textWidth, areaBottom;
  int textWidthTwips, textHeightTwips;
  int gap, reserve;
};

// For example, 300 pixels at 600 dpi is 720 twips.
int pixelsToTwips(int pixels, int dpi) { return static_cast<int>(static_cast<double>(pixels) / dpi * 1440); }

MergedGeometry mergedGeometry(const PrintTarget& target) {
  const int dpiX = target.dpiX(), dpiY = target.dpiY();
  const QRect paper = target.paperRect(), printable = target.printableRect();
  const int ox = printable.left() - paper.left(), oy = printable.top() - paper.top();
  const int pageWidth = printable.width(), pageHeight = printable.height();
  const int top = static_cast<int>(dpiY * kMarginInches) - oy, bottom = static_cast<int>(dpiY * kMarginInches) - oy;
  const int left = static_cast<int>(dpiX * kMarginInches) - ox, right = static_cast<int>(dpiX * kMarginInches) - ox;
  MergedGeometry g;
  g.top = top;
  g.left = left;
  g.textWidth = pageWidth - left - right;
  g.areaBottom = pageHeight - bottom;
  g.textWidthTwips = pixelsToTwips(pageWidth, dpiX) - pixelsToTwips(left, dpiX) - pixelsToTwips(right, dpiX);
  g.textHeightTwips = pixelsToTwips(pageHeight, dpiY) - pixelsToTwips(top, dpiY) - pixelsToTwips(bottom, dpiY);
  // The gap between entries is a quarter inch and the room needed to start another entry is half
  // an inch: 150 and 300 pixels at 600 dpi.
  g.gap = dpiY / 4;
  g.reserve = dpiY / 2;
  return g;
}

// The date heading over each entry: Arial 10 points, bold, italic, underlined.
void insertHeading(TWPRichText& document, QDate day) {
  richtext::TParProps heading;
  heading.spaceAfter = 90;
  heading.attr.font = static_cast<uint8_t>(document.AddFont("arial"));
  heading.attr.style = richtext::kStyleBold | richtext::kStyleItalic | richtext::kStyleUnderline;
  heading.attr.size = 10;
  // The localized day name goes from UTF-8 to cp1252 and then to code points for the paragraph.
  heading.text =
      base::cp1252ToCodePoints(base::utf8ToCp1252(QLocale().toString(day, "dddd, MMMM d, yyyy").toStdString()));
  document.InsertParagraph(heading);
}

// Lowers the band's end in quarter-inch steps up from the area's bottom to
// the step nearest y at which the rest of the entry still fits.
int fitBandBottom(TWPRichText& document, QPainter* canvas, const MergedGeometry& g, int y, int line) {
  int bandBottom = g.areaBottom;
  while (true) {
    const int rest =
        document.PrintBand(canvas, g.left, y, g.textWidth, bandBottom - g.gap - y, line, richtext::kBandMeasure);
    if (rest != 0 || y + g.gap >= bandBottom) return bandBottom;
    bandBottom -= g.gap;
  }
}

// Prints the document (heading and entry) from y on, continuing on new pages.
// Returns false when the printer failed.
bool printMergedEntry(PrintTarget& target, QPainter* canvas, TWPRichText& document, const MergedGeometry& g, int& y,
                      bool& newPageFirst) {
  // The page break left pending by the previous entry is made only now, so a page is never started
  // unless an entry comes to fill it.
  if (newPageFirst && !target.newPage()) return false;
  if (newPageFirst) y = g.top;
  newPageFirst = false;
  document.PrintBand(canvas, g.left, y, g.textWidth, g.areaBottom - y, 0, richtext::kBandBegin);
  int bandBottom = fitBandBottom(document, canvas, g, y, 0);
  int line = document.PrintBand(canvas, g.left, y, g.textWidth, bandBottom - y, 0, richtext::kBandPaint);
  // A nonzero line means the entry goes on, so each further part starts at the top of a new page
  // with its own fitted band.
  while (line > 0) {
    if (!target.newPage()) return false;
    y = g.top;
    bandBottom = fitBandBottom(document, canvas, g, y, line);
    line = document.PrintBand(canvas, g.left, y, g.textWidth, bandBottom - y, line, richtext::kBandPaint);
  }
  document.PrintBand(nullptr, g.left, y, g.textWidth, bandBottom - y, 0, richtext::kBandEnd);
  // The next entry starts one gap below this band.
  y = bandBottom + g.gap;
  // Less than half an inch left means the next entry starts on a new page.
  if (y + g.reserve > g.areaBottom) newPageFirst = true;
  return true;
}

}  // namespace

// Each entry is loaded into loader and rebuilt in document under its heading. The printing
// position and any pending page break carry from entry to entry, so all entries share one job.
PrintOutcome PrintEntriesMerged(PrintTarget& target, TWPRichText& document, TWPRichText& loader,
                                const PrintDays& days) {
  const MergedGeometry g = mergedGeometry(target);
  // The job starts with the first entry to print: a range without one prints
  // nothing, where a job begun and ended at once would give a blank page.
  QPainter* canvas = nullptr;
  int y = g.top;
  bool newPageFirst = false;
  for (QDate day = days.from; day.isValid() && day <= days.to; day = day.addDays(1)) {
    if (loadEntry(loader, days, day)) {
      if (!canvas && !(canvas = target.beginJob())) return PrintOutcome::Failed;
      // document takes loader's header and is laid out with no margins, at the text area's size in
      // twips, so its lines match the bands printed into that area.
      document.Clear();
      document.AssignHeader(loader);
      document.SetPageLayout(0, 0, 0, 0, g.textWidthTwips, g.textHeightTwips);
      insertHeading(document, day);
      document.FastAppendText(loader);
      if (!printMergedEntry(target, canvas, document, g, y, newPageFirst)) {
        // A failure part-way through aborts the job that was begun.
        target.abortJob();
        return PrintOutcome::Failed;
      }
    }
    if (days.afterDay && !days.afterDay(day)) {
      // A cancel aborts the job only if one was begun.
      if (canvas) target.abortJob();
      return PrintOutcome::Cancelled;
    }
  }
  // With no entry printed no job was ever begun, and that counts as completed.
  return !canvas || target.endJob() ? PrintOutcome::Completed : PrintOutcome::Failed;
}

}  // namespace velmora::printui
