// Search across entries: "Find Any Entry Containing..." starts at the
// earliest entry, "Find Next Entry Containing..." goes on after the day
// shown; each shows the first day found with the text selected.

#include <QApplication>
#include <QLineEdit>

#include "app/date_bridge.h"
#include "app/date_format.h"
#include "app/look_for_all.h"
#include "app/main_screen.h"
#include "platform/widgets/convert_notify.h"
#include "platform/widgets/message_boxes.h"
#include "search/core/entry_search.h"

namespace velmora::app {
namespace {

// For the length of a walk the window repaints, but keys and clicks are
// dropped: nothing the user does can change the day under the search.
class UserInputBlocker : public QObject {
 public:
  UserInputBlocker() { qApp->installEventFilter(this); }
  ~UserInputBlocker() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::Close: return true;
      default: return false;
    }
  }
};

}  // namespace

void TMainScreen::mnuFindentrycontainingClick() {
  if (!SaveButtonClick()) return;
  const QDate shownBefore = CurrentDate;
  TLookForAll dialog(this);
  dialog.adjustSize();
  platformui::CenterForm(dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  const QString text = dialog.LookForText->text();
  base::Status walked;
  // An empty text reads no day: the outcome of the previous search stands.
  if (!text.isEmpty()) {
    SearchText = text;
    SearchFound = false;
    walked = searchEntries(m_store.files().FirstDiaryRecord(), m_store.files().LastDiaryRecord());
  }
  showSearchOutcome(shownBefore, walked);
}

void TMainScreen::mnuFindNextBigClick() {
  if (!SaveButtonClick()) return;
  const QDate shownBefore = CurrentDate;
  SearchFound = false;
  const base::Status walked = searchEntries(toDate(CurrentDate.addDays(1)), m_store.files().LastDiaryRecord());
  showSearchOutcome(shownBefore, walked);
}

base::Status TMainScreen::searchEntries(store::Date first, store::Date last) {
  const auto days = search::daysWithEntries(m_store.files(), first, last);
  if (!days) return days.status();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  UserInputBlocker blocker;
  platformui::TConvertNotify notify;
  notify.report("Searching...", QString());
  const std::string pattern = SearchText.toStdString();
  base::Status walked;
  for (const store::Date& day : *days) {
    notify.report("Searching...", "Processing entry for " + toQDate(day).toString(shortDateFormat()));
    const auto match = search::searchDay(m_store, day, pattern);
    if (!match) {
      walked = match.status();
      break;
    }
    if (*match) {
      SearchFound = true;
      CurrentDate = toQDate(day);
      break;
    }
  }
  QApplication::restoreOverrideCursor();
  return walked;
}

void TMainScreen::showSearchOutcome(const QDate& shownBefore, const base::Status& walked) {
  if (!walked.isOk()) SearchFound = false;
  menuAction("mnuFindNextBigClick")->setEnabled(SearchFound);
  if (!SearchFound) {
    CurrentDate = shownBefore;
    if (walked.isOk()) {
      platformui::InfoBox("No matches");
    } else {
      platformui::ErrorBox(QString::fromStdString(walked.message()));
    }
  }
  FindDateRecord();
  LoadRichText();
  if (SearchFound) WPRichText1->FindText(SearchText);
}

}  // namespace velmora::app
