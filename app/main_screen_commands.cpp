// The editing commands of the diary window: clipboard, insertions, word wrap
// and the editor's own find and replace dialogs, and the buttons beside the
// toolbar that run them.

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QTime>
#include <QToolButton>

#include "app/date_bridge.h"
#include "app/date_format.h"
#include "app/main_screen.h"

namespace velmora::app {

void TMainScreen::connectPanel2Buttons() {
  const std::pair<QToolButton*, void (TMainScreen::*)()> commands[] = {
      {CalendarButton, &TMainScreen::CalendarButtonClick},
      {DocPageBreakButton, &TMainScreen::DocPageBreakButtonClick},
      {DocWordWrapButton, &TMainScreen::DocWordWrapButtonClick},
  };
  for (auto [button, handler] : commands) {
    button->setEnabled(true);
    connect(button, &QToolButton::clicked, this, handler);
  }
}

void TMainScreen::connectCommands() {
  WPRichText1->OnBeforePasteEvent = [this](richtext::TWPRichText*, bool&, richtext::TParagraph*) {
    WPRichText1BeforePasteEvent();
  };
  WPRuler1->OnMouseDown = [this](richtext::TWPRuler&) { WPRuler1MouseDown(); };
  // Find Next goes on from a search that found a day; there is none yet.
  menuAction("mnuFindNextBigClick")->setEnabled(false);
}

std::map<QString, std::function<void()>> TMainScreen::editingHandlers() {
  return {
      {"Cut1Click", [this] { Cut1Click(); }},
      {"Copy1Click", [this] { Copy1Click(); }},
      {"Paste1Click", [this] { Paste1Click(); }},
      {"DeleteSelection1Click", [this] { DeleteSelection1Click(); }},
      {"SelectAll1Click", [this] { SelectAll1Click(); }},
      {"EnterDate1Click", [this] { EnterDate1Click(); }},
      {"InsertTodaystime1Click", [this] { InsertTodaystime1Click(); }},
      // The menu has inverted its check mark already when it runs the command.
      {"mnuWrapTexttofitScreenClick", [this] { applyWordWrap(); }},
      {"mnuFindClick", [this] { mnuFindClick(); }},
      {"Replace1Click", [this] { Replace1Click(); }},
      {"mnuFindentrycontainingClick", [this] { mnuFindentrycontainingClick(); }},
      {"mnuFindNextBigClick", [this] { mnuFindNextBigClick(); }},
  };
}

// Changed shows Save and Cancel; an editor that refuses changes (an entry
// that cannot be read) never offers to save over its file.
void TMainScreen::markChanged() {
  if (WPRichText1->changesAllowed()) WPRichText1->Changed();
}

void TMainScreen::Cut1Click() {
  if (WPRichText1->HasSelection() == 0) return;
  WPRichText1->CutToClipboard();
  markChanged();
}

void TMainScreen::Copy1Click() {
  if (WPRichText1->HasSelection() == 0) return;
  WPRichText1->CopyToClipboard();
  markChanged();
}

void TMainScreen::Paste1Click() {
  WPRichText1->PasteFromClipboard();
  markChanged();
}

void TMainScreen::DeleteSelection1Click() {
  if (WPRichText1->HasSelection() == 0) return;
  WPRichText1->DeleteSelection();
  markChanged();
}

void TMainScreen::SelectAll1Click() { WPRichText1->SelectAll(); }

void TMainScreen::WPRichText1BeforePasteEvent() {
  if (!Loading) markChanged();
}

void TMainScreen::WPRuler1MouseDown() { markChanged(); }

void TMainScreen::insertAtCaret(const QString& text) {
  WPRichText1->InputString(text);
  WPRichText1->Refresh();
  QApplication::processEvents();
}

void TMainScreen::EnterDate1Click() { insertAtCaret(toQDate(m_setting.today()).toString(shortDateFormat()) + ' '); }

void TMainScreen::InsertTodaystime1Click() {
  insertAtCaret(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat) + ' ');
}

void TMainScreen::DocPageBreakButtonClick() {
  richtext::TParProps props;
  props.attr = WPRichText1->GetInputAttr();
  props.pageBreakBefore = 1;
  WPRichText1->InsertParagraph(props);
  markChanged();
  WPRichText1->ReformatAll();
}

void TMainScreen::mnuWrapTexttofitScreenClick() {
  QAction* entry = menuAction("mnuWrapTexttofitScreenClick");
  entry->setChecked(!entry->isChecked());
  applyWordWrap();
}

void TMainScreen::DocWordWrapButtonClick() { mnuWrapTexttofitScreenClick(); }

// The menu's check mark is the setting; the editor and the button's hint follow it.
void TMainScreen::applyWordWrap() {
  const bool wrapping = menuAction("mnuWrapTexttofitScreenClick")->isChecked();
  WPRichText1->setWordWrap(wrapping);
  WPRichText1->Refresh();
  DocWordWrapButton->setToolTip(wrapping ? "Toggle word wrap off" : "Toggle word wrap on");
}

void TMainScreen::mnuFindClick() { WPRichText1->ShowFindDialog(); }

void TMainScreen::Replace1Click() {
  WPRichText1->ShowReplaceDialog();
  markChanged();
}

}  // namespace velmora::app
