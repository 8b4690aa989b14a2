#pragma once
// Printing a range of days: each entry as a print job of its own, under a
// header with its long date ("separate"), or all entries one after another in
// one job, each under a date heading, packed onto the pages ("merged").
// Entries come in as plain bytes (deciphered in memory by the caller); an
// empty entry is not printed.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "print/ui/print_target.h"

namespace velmora::richtext {
class TWPRichText;
}

namespace velmora::printui {

struct PrintDays {
  QDate from, to;  // both included; nothing is printed when from is after to
  // The plain bytes of a day's entry; nullopt when the day has none.
  std::function<std::optional<std::string>(QDate)> readEntry;
  // Called after every day, printed or not; false cancels the run there.
  std::function<bool(QDate)> afterDay;
};

// The margins of a run, in inches; the text area of separate mode starts
// 0.3125 inch lower and ends 0.25 inch higher, for the header and footer.
inline constexpr double kMarginInches = 1.0;

enum class PrintOutcome { Completed, Cancelled, Failed };

// Separate mode: one job per non-empty entry, every page carrying the day's
// long date with a rule under it at the top and a rule at the foot. document
// is the hidden editor the entries are laid out in.
PrintOutcome PrintEntriesSeperate(PrintTarget& target, richtext::TWPRichText& document, const PrintDays& days);

// Merged mode: one job, begun with the first entry to print (none when there
// is nothing to print); a short entry follows the one before on the same page
// after a quarter-inch gap, and an entry starts a new page when less than half
// an inch would remain. loader receives each entry first.
PrintOutcome PrintEntriesMerged(PrintTarget& target, richtext::TWPRichText& document, richtext::TWPRichText& loader,
                                const PrintDays& days);

}  // namespace velmora::printui
