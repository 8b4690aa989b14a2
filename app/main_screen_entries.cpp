// The day's entry: loading, saving, cancelling, deleting and moving between days.

#include <QApplication>
#include <QKeyEvent>

#include "app/date_bridge.h"
#include "app/main_screen.h"
#include "platform/base/cp1252.h"
#include "platform/widgets/message_boxes.h"
#include "richtext/core/attr.h"

namespace velmora::app {
namespace {

// Sets a flag for the life of a scope, also when the scope is left by an error.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
  ~FlagScope() { m_flag = false; }

 private:
  bool& m_flag;
};

}  // namespace

void TMainScreen::LoadRichText() {
  FlagScope loading(Loading);
  WPRichText1->Clear();
  keepEntry(QString());
  if (!EntryExists) {
    SetDefaultFontNow();
    SaveButton->hide();
    CancelButton->hide();
    if (!FirstActivation) WPRichText1->setFocus();
    return;
  }
  auto bytes = m_store.readEntry(toDate(CurrentDate));
  keepEntry(bytes ? loadEntryText(*bytes) : QString::fromStdString(bytes.status().message()));
  WPRichText1->SetCPPosition(0);
  WPRichText1->Refresh();
  if (!FirstActivation) WPRichText1->setFocus();
}

QString TMainScreen::loadEntryText(std::string_view bytes) {
  // Whatever the entry holds, the window must not end: memory running out
  // while the entry is read or laid out refuses the entry instead.
  try {
    if (WPRichText1->loadFromString(bytes)) return QString();
    return "This entry could not be read in full (" + WPRichText1->lastError() + ").";
  } catch (const std::bad_alloc&) {
    WPRichText1->Clear();
    return "This entry is too large to open (there is not enough memory).";
  }
}

void TMainScreen::keepEntry(const QString& why) {
  EntryKept = !why.isEmpty();
  WPRichText1->setReadOnly(EntryKept);
  EntryNotice->setText(why + " It is kept as it is and cannot be changed here; Delete Entry removes it.");
  EntryNotice->setVisible(EntryKept);
  placePageText();
}

void TMainScreen::placePageText() {
  const QRect text(DateLabel->x(), 35, DateLabel->width(), RingPanel1->height() - 35 - 22);
  const int notice = EntryKept ? EntryNotice->heightForWidth(text.width()) + 4 : 0;
  EntryNotice->setGeometry(text.x(), text.y(), text.width(), std::max(notice - 4, 0));
  WPRichText1->setGeometry(text.adjusted(0, notice, 0, 0));
}

bool TMainScreen::SaveRichText() {
  // A kept entry is never written over; "Delete Entry" removes its file itself.
  if (EntryKept) return true;
  const bool empty = WPRichText1->IsEmpty();
  base::Status saved;
  if (empty && EntryExists) {
    saved = m_store.deleteEntry(toDate(CurrentDate));
    if (saved.isOk()) EntryExists = false;
  } else if (!empty) {
    // Always RTF, also for a day first read from plain text, so no formatting
    // the user added is lost.
    saved = m_store.writeEntry(toDate(CurrentDate), WPRichText1->saveToString(true));
    if (saved.isOk()) EntryExists = true;
  }
  QApplication::processEvents();
  if (!saved.isOk()) platformui::ErrorBox(QString::fromStdString(saved.message()));
  return saved.isOk();
}

bool TMainScreen::SaveButtonClick() {
  if (SaveButton->isHidden()) return true;
  // A failed save keeps the changes pending (and the day shown) so nothing is lost.
  if (!SaveRichText()) return false;
  SaveButton->hide();
  CancelButton->hide();
  return true;
}

void TMainScreen::CancelButtonClick() {
  LoadRichText();
  SaveButton->hide();
  CancelButton->hide();
  setIconToolCaptions();
}

void TMainScreen::WPRichText1Change() {
  if (Loading || EntryKept) return;
  SaveButton->show();
  CancelButton->show();
}

bool TMainScreen::WPRichText1KeyDown(QKeyEvent* event) {
  const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
      (event->key() == Qt::Key_V && mods == Qt::ControlModifier)) {
    WPRichText1->Changed();
  }
  return false;
}

void TMainScreen::DeleteEntry1Click() {
  if (!platformui::ConfirmBox("Delete this entry?")) return;
  if (EntryKept) return deleteKeptEntry();
  WPRichText1->Clear();
  WPRichText1->Changed();
}

void TMainScreen::moveToDay(const QDate& day) {
  if (!SaveButtonClick()) return;
  CurrentDate = day;
  FindDateRecord();
  LoadRichText();
}

void TMainScreen::NextButtonClick() { moveToDay(CurrentDate.addDays(1)); }
void TMainScreen::PriorButtonClick() { moveToDay(CurrentDate.addDays(-1)); }
void TMainScreen::BitBtn1Click() { moveToDay(toQDate(m_setting.today())); }
void TMainScreen::FirstButtonClick() { moveToDay(toQDate(m_store.files().FirstDiaryRecord())); }
void TMainScreen::LastButtonClick() { moveToDay(toQDate(m_store.files().LastDiaryRecord())); }

// The explicit deletion is the one way a kept entry's file goes: at once, as
// there is nothing in the editor that Cancel could bring back.
void TMainScreen::deleteKeptEntry() {
  if (const base::Status deleted = m_store.deleteEntry(toDate(CurrentDate)); !deleted.isOk()) {
    platformui::ErrorBox(QString::fromStdString(deleted.message()));
    return;
  }
  FindDateRecord();
  LoadRichText();
}

void TMainScreen::SetButtons() {
  WPRichText1->setReadOnly(EntryKept);
  SaveButton->hide();
  CancelButton->hide();
  setIconToolCaptions();
}

void TMainScreen::SetDefaultFontNow() {
  const Preferences& p = preferences;
  richtext::TAttr attr = WPRichText1->GetInputAttr();
  attr.font = static_cast<uint8_t>(WPRichText1->AddFont(base::utf8ToCp1252(p.DefaultFontName.toStdString())));
  attr.size = static_cast<uint8_t>(std::clamp(p.DefaultFontSize, 1, 255));
  if (p.DefaultFontBold) attr.style |= richtext::kStyleBold;
  if (p.DefaultFontItalic) attr.style |= richtext::kStyleItalic;
  if (p.DefaultFontUnderline) attr.style |= richtext::kStyleUnderline;
  attr.setTextColour(static_cast<uint8_t>(colourIndexOf(p.DefaultFontColor)));
  WPRichText1->SetInputAttr(attr);
}

int TMainScreen::colourIndexOf(int rgbValue) const {
  // RGB colour values are 0x00BBGGRR; a colour the table lacks shows as 0, and
  // black becomes 15, the last entry that matches.
  const QColor wanted(rgbValue & 0xFF, (rgbValue >> 8) & 0xFF, (rgbValue >> 16) & 0xFF);
  int found = 0;
  for (int i = 0; i <= 15; ++i) {
    if (WPRichText1->GetColor(i) == wanted) found = i;
  }
  return found;
}

// Keys of the editor that the window handles first: moving between days, and
// Ctrl+S / Ctrl+A, which save once and select all (not the menu's copies).
bool TMainScreen::editorKeyFilter(QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool ctrlOnly = mods == Qt::ControlModifier;
  const bool taken = ctrlOnly && (key->key() == Qt::Key_S || key->key() == Qt::Key_A ||
                                  key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp);
  if (event->type() == QEvent::ShortcutOverride) {
    if (taken) event->accept();
    return false;
  }
  if (!taken) return WPRichText1KeyDown(key);
  if (key->key() == Qt::Key_S) SaveButtonClick();
  if (key->key() == Qt::Key_A) WPRichText1->SelectAll();
  if (key->key() == Qt::Key_PageDown) NextButtonClick();
  if (key->key() == Qt::Key_PageUp) PriorButtonClick();
  return true;
}

}  // namespace velmora::app
