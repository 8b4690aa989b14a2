/*
 * Builds the diary window and runs its life cycle: the constructor creates the menu, the page with
 * its editors, the action panel and spelling, and FormCreate then reads the preferences, applies
 * the entries' protection, converts an old diary, creates the entry folder and loads the day's
 * entry. The page's caption, rules and editor are children of RingPanel1 without a layout; an
 * event filter calls FormResize on every resize of the page to place them by hand. Menu entries
 * come from a table and are wired by handler name through handlers() and editingHandlers();
 * m_actions keeps each action for menuAction. The first show runs FormActivate once, and closing
 * saves the entry, then the preferences, then the window placement.
 */
#include "app/main_screen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "app/about_box.h"
#include "app/date_bridge.h"
#include "app/date_format.h"
#include "app/menu_table.h"
#include "app/opening_message.h"
#include "app/print_setup.h"
#include "platform/widgets/convert_notify.h"
#include "platform/widgets/message_boxes.h"
#include "store/core/entry_store_sink.h"
#include "store/core/old_format_conversion.h"
#include "store/core/password_scramble.h"
#include "tools/ui/floating_palette.h"

namespace velmora::app {

// m_store is built from m_setting and m_fs in the initializer list, which works because both
// members are declared before m_store.
TMainScreen::TMainScreen(DiarySetting setting, QWidget* parent)
    : QMainWindow(parent),
      m_setting(std::move(setting)),
      m_store(m_fs, m_setting.programDir.toStdString(), m_setting.today) {
  setObjectName("MainScreen");
  setWindowTitle("Velmora");
  QFont font("Arial");
  setFont(font);
  createMenu();
  createPage();
  // Must follow createPage: the panel is parented to the central widget and added to the layout
  // createPage set.
  createActionPanel();
  createSpelling();
  new QShortcut(QKeySequence::HelpContents, this, this, &TMainScreen::Contents1Click);
  // At design time the window stands at 148,108 with a 620 by 400 client area.
  setGeometry(148, 108, 620, 400 + menuBar()->sizeHint().height());
  platformui::diaryWindow() = this;
}

void TMainScreen::createPage() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(central);
  // The toolbar and ruler are made here, before createEditors binds them to the editor.
  createBars(layout);
  RingPanel1 = new TRingPanel(central);
  RingPanel1->setObjectName("RingPanel1");
  RingPanel1->DoubleRing = true;
  RingPanel1->SmallRing = true;
  // Every resize of the page now reaches FormResize through eventFilter.
  RingPanel1->installEventFilter(this);
  // The page keeps its caption and a few lines of the entry however small the window.
  RingPanel1->setMinimumSize(240, 35 + 22 + 4 * 16);
  layout->addWidget(RingPanel1, 1);

  DateLabel = new QLabel(RingPanel1);
  DateLabel->setObjectName("DateLabel");
  QFont captionFont("Times New Roman");
  captionFont.setPixelSize(16);
  captionFont.setBold(true);
  captionFont.setItalic(true);
  DateLabel->setFont(captionFont);
  DateLabel->setStyleSheet("color: purple; background: transparent;");
  // Iterates over the members' addresses, so each of the two pointers is assigned its own rule.
  for (QFrame** line : {&TopLine, &Bottomline}) {
    *line = new QFrame(RingPanel1);
    (*line)->setFrameShape(QFrame::HLine);
    (*line)->setFixedHeight(1);
    (*line)->setStyleSheet("background: black; border: none;");
  }
  TopLine->setObjectName("TopLine");
  Bottomline->setObjectName("Bottomline");
  EntryNotice = new QLabel(RingPanel1);
  EntryNotice->setObjectName("EntryNotice");
  EntryNotice->setWordWrap(true);
  EntryNotice->setStyleSheet("color: maroon; background: transparent;");
  EntryNotice->hide();
  createEditors();
}

void TMainScreen::createEditors() {
  WPRichText1 = new richtext::TWPRichText(RingPanel1);
  WPRichText1->setObjectName("WPRichText1");
  WPRichText1->setFrameShape(QFrame::NoFrame);
  WPRichText1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  WPRichText1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  WPRichText1->setWordWrap(true);
  // The editor widget refuses drops; eventFilter hands events of its viewport to iconDropFilter
  // instead.
  WPRichText1->setAcceptDrops(false);
  WPRichText1->setEditorFont(QFont("Arial", 8), Qt::black);
  WPRichText1->installEventFilter(this);
  // The binding needs the editor, so it comes after it; m_bars owns it and the toolbar and ruler
  // get only its raw pointer.
  m_bars = std::make_unique<richtext::RichTextBinding>(*WPRichText1);
  WPToolBar2->setUpdateObject(m_bars.get());
  WPRuler1->setUpdateObject(m_bars.get());
  connect(WPRichText1, &richtext::TWPRichText::OnChange, this, &TMainScreen::WPRichText1Change);
  connectCommands();
  // A second, hidden editor on the same page; the main one keeps showing the day's entry.
  WPRichTextAllPurpose = new richtext::TWPRichText(RingPanel1);
  WPRichTextAllPurpose->setObjectName("WPRichTextAllPurpose");
  WPRichTextAllPurpose->hide();
}

void TMainScreen::createActionPanel() {
  ActionPanel = new QWidget(centralWidget());
  ActionPanel->setObjectName("ActionPanel");
  ActionPanel->setFixedHeight(39);
  auto* row = new QHBoxLayout(ActionPanel);
  row->setContentsMargins(5, 5, 5, 5);
  row->setSpacing(4);
  // The pointer is taken by reference, so each call fills the named member; 29-pixel buttons plus
  // 5-pixel margins above and below give the panel's 39.
  auto button = [&](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(caption, ActionPanel);
    b->setObjectName(name);
    b->setFixedSize(53, 29);
    row->addWidget(b);
  };
  button(FirstButton, "FirstButton", "Fi&rst");
  button(PriorButton, "PriorButton", "&Prev");
  button(BitBtn1, "BitBtn1", "Today");
  button(Nextbutton, "Nextbutton", "&Next");
  button(LastButton, "LastButton", "&Last");
  // The stretch keeps the navigation buttons on the left and Save and Cancel on the right.
  row->addStretch(1);
  button(SaveButton, "SaveButton", "&Save");
  button(CancelButton, "CancelButton", "&Cancel");
  SaveButton->setDefault(true);
  // Both start hidden, so nothing shows as pending before an edit.
  SaveButton->hide();
  CancelButton->hide();
  connect(FirstButton, &QPushButton::clicked, this, &TMainScreen::FirstButtonClick);
  connect(PriorButton, &QPushButton::clicked, this, &TMainScreen::PriorButtonClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TMainScreen::BitBtn1Click);
  connect(Nextbutton, &QPushButton::clicked, this, &TMainScreen::NextButtonClick);
  connect(LastButton, &QPushButton::clicked, this, &TMainScreen::LastButtonClick);
  connect(SaveButton, &QPushButton::clicked, this, &TMainScreen::SaveButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TMainScreen::CancelButtonClick);
  // Added after the page, so the panel sits below it in the same column.
  centralWidget()->layout()->addWidget(ActionPanel);
}

// Maps the handler names of the menu table to this window's commands; a name found neither here
// nor in editingHandlers leaves its entry disabled.
std::map<QString, std::function<void()>> TMainScreen::handlers() {
  return {
      {"mnuSecurityClick", [this] { mnuSecurityClick(); }},
      {"SaveChanges1Click", [this] { SaveChanges1Click(); }},
      {"mnuDefaultFontClick", [this] { mnuDefaultFontClick(); }},
      {"DeleteEntry1Click", [this] { DeleteEntry1Click(); }},
      {"PrintSetup1Click", [this] { PrintSetup1Click(); }},
      {"Export1Click", [this] { Export1Click(); }},
      {"PrintNowClick", [this] { PrintNowClick(); }},
      {"SpellCheck1Click", [this] { SpellCheck1Click(); }},
      {"CheckSpellingAsYouType1Click", [this] { CheckSpellingAsYouType1Click(); }},
      {"exit1Click", [this] { exit1Click(); }},
      {"About1Click", [this] { About1Click(); }},
      {"ConfigurationInformation1Click", [this] { ConfigurationInformation1Click(); }},
      {"Contents1Click", [this] { Contents1Click(); }},
      {"TechnicalSupport1Click", [this] { TechnicalSupport1Click(); }},
      {"FrequentlyAskedQuestions1Click", [this] { FrequentlyAskedQuestions1Click(); }},
      {"ShowHideIconToolClick", [this] { ShowHideIconToolClick(); }},
  };
}

void TMainScreen::createMenu() {
  auto known = handlers();
  // merge moves no element whose key is already present, so on a duplicate name the command from
  // handlers() wins.
  known.merge(editingHandlers());
  std::map<QString, QMenu*> menus;
  for (const MenuEntry& entry : mainMenuEntries()) {
    // The first use of a menu name gives a null pointer, so each menu is added once, in the order
    // its first entry appears.
    QMenu*& menu = menus[entry.menu];
    if (!menu) menu = menuBar()->addMenu(entry.menu);
    QAction* action = menu->addAction(entry.caption);
    action->setObjectName(entry.handler);
    // An empty shortcut text leaves the action without one.
    if (*entry.shortcut) action->setShortcut(QKeySequence(entry.shortcut));
    if (entry.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    // An entry whose command is not built yet stays visible but disabled.
    const auto handler = known.find(entry.handler);
    action->setEnabled(handler != known.end());
    if (handler != known.end()) connect(action, &QAction::triggered, this, handler->second);
    if (entry.separatorAfter) menu->addSeparator();
    // Keyed by handler name; a later entry with the same name replaces the earlier one here.
    m_actions[entry.handler] = action;
  }
}

QAction* TMainScreen::menuAction(const QString& handler) const {
  const auto it = m_actions.find(handler);
  return it == m_actions.end() ? nullptr : it->second;
}

bool TMainScreen::FormCreate() {
  FirstActivation = true;
  // Loading stays true for the whole start and is cleared only after the palette exists.
  Loading = true;
  // Preferences that cannot be trusted end the start before anything is
  // shown or written (the defaults would say "no password").
  if (const auto stored = store::loadStoredPassword(m_fs, m_setting.programDir.toStdString()); !stored) {
    platformui::ErrorBox(QString::fromStdString(stored.status().message()));
    return false;
  }
  // The preferences come first: useStoredPassword takes the old cipher's password from them.
  LoadPreferences();
  m_store.setScheme(m_setting.scheme);
  useStoredPassword();
  RestoreWindowPlacement();
  shortDateFormat();  // widened to a four-digit year once, at start
  // Runs after the scheme and password are set, since the conversion writes through the store's
  // scheme.
  if (!convertOldDiary()) {
    platformui::InfoBox("Terminating Velmora!");
    return false;
  }
  // The entry folder is created only after any conversion has finished.
  if (const base::Status made = m_fs.createFolders(m_store.files().entryFolder()); !made.isOk()) {
    platformui::ErrorBox(QString::fromStdString(made.message()));
    return false;
  }
  CurrentDate = toQDate(m_setting.today());
  EntryExists = false;
  // Needs CurrentDate set just above; it also sets the date caption.
  FindDateRecord();
  placePageBeforeShowing();
  LoadRichText();
  Loading = true;  // LoadRichText ends its own loading; the window's start goes on
  // A true result from the message turns it off; FormActivate then writes that into VM.INI.
  if (preferences.ShowOpeningScreen) preferences.ShowOpeningScreen = !TShowOpeningMessage::showModal(this);
  // Created last; it is placed and shown when the window is first activated.
  createIconPalette();
  Loading = false;
  return true;
}

void TMainScreen::FindDateRecord() {
  EntryExists = m_store.files().EntryExists(toDate(CurrentDate));
  SetDateCaption();
}

QString TMainScreen::GetCurrentDateFileName() const {
  return QString::fromStdString(m_store.files().entryFilePath(toDate(CurrentDate)));
}

bool TMainScreen::convertOldDiary() {
  const std::string dir = m_setting.programDir.toStdString();
  // A diary not in the old format needs nothing and the start goes on.
  if (!store::needsConversion(m_fs, dir)) return true;
  store::EntryStoreSink sink(m_fs, dir, m_store.scheme());
  platformui::TConvertNotify notify;
  store::ConversionCallbacks callbacks;
  callbacks.confirm = [](std::string_view question) { return platformui::ConfirmBox(QString::fromUtf8(question)); };
  callbacks.showProgress = [&notify](std::string_view operation, std::string_view item) {
    // The status line holds the date as formatted below, in UTF-8.
    notify.report(QString::fromUtf8(operation), QString::fromUtf8(item));
  };
  callbacks.closeProgress = [&notify] { notify.close(); };
  // Uses the short date format FormCreate has already widened.
  callbacks.formatDate = [](store::Date day) { return toQDate(day).toString(shortDateFormat()).toStdString(); };
  callbacks.today = m_setting.today;
  const store::ConversionResult result = store::PerformConversion(m_fs, dir, sink, callbacks);
  if (!result.status.isOk()) {
    platformui::ErrorBox(QString::fromStdString(result.status.message()));
  } else if (const std::string skipped = store::skippedRecordsMessage(result); !skipped.empty()) {
    platformui::InfoBox(QString::fromStdString(skipped));
  }
  // Whether the program goes on depends only on entriesReady, whatever was reported above.
  return result.entriesReady;
}

void TMainScreen::useStoredPassword() {
  // Under the strong protection the key from the opening password stays; only the old cipher or no
  // protection use the stored password.
  if (m_store.scheme().protection() == store::Protection::Strong) return;
  m_store.setPassword(preferences.CurrentPassword.toStdString());
}

void TMainScreen::SetDateCaption() { DateLabel->setText(dateCaption(CurrentDate)); }

void TMainScreen::FormResize() {
  RingPanel1->updateEdges();
  const int w = RingPanel1->width();
  const int h = RingPanel1->height();
  // For example, with a page 620 wide, LeftEdge 40 and RightEdge 10: left is 55 and width is 620 -
  // 55 - 15 = 550.
  const int left = RingPanel1->LeftEdge + 15;
  const int width = w - left - (RingPanel1->RightEdge + 5);
  // The caption sits at y 8, the top rule at 28 and the bottom rule 20 pixels above the page's
  // bottom.
  DateLabel->setGeometry(left, 8, width, DateLabel->sizeHint().height());
  TopLine->setGeometry(left, 28, width, 1);
  Bottomline->setGeometry(left, h - 20, width, 1);
  placePageText();
  // The indent matches the text's left edge, so the ruler's scale starts where the text does.
  RulerIndent->setFixedWidth(left);
  // The caret and the line being written stay where they were (the editor keeps them).
  WPRichText1->Refresh();
}

// The page and its editor take their places now rather than when the window
// is first shown, so the day's entry is laid out at about the width it is
// shown at, not first in a sliver of the page (where its many short lines
// would take several times the memory of its text).
void TMainScreen::placePageBeforeShowing() {
  // A shown window is placed by its ordinary resize events; only the hidden first placement is
  // forced.
  if (isVisible()) return;
  // Activating both layouts gives RingPanel1 its real size before FormResize reads it.
  layout()->activate();
  centralWidget()->layout()->activate();
  FormResize();
  // A hidden editor learns its size when shown; its view is sized now.
  QResizeEvent placed(WPRichText1->size(), WPRichText1->size());
  QApplication::sendEvent(WPRichText1, &placed);
}

bool TMainScreen::eventFilter(QObject* watched, QEvent* event) {
  // Resizes of the page are passed on after FormResize has run; the filter does not consume them.
  if (watched == RingPanel1 && event->type() == QEvent::Resize) FormResize();
  if (watched == WPRichText1 && editorKeyFilter(event)) return true;
  // RingPanel1's filter is installed before WPRichText1 exists, so the pointer is checked first.
  if (WPRichText1 && watched == WPRichText1->viewport() && iconDropFilter(event)) return true;
  return QMainWindow::eventFilter(watched, event);
}

void TMainScreen::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // FirstActivation is cleared inside FormActivate, so it runs on the first show only.
  if (FirstActivation) FormActivate();
}

void TMainScreen::FormActivate() {
  FirstActivation = false;
  // Typing goes to the entry at once, also where no window manager activates
  // the window after the opening notice closed.
  WPRichText1->setFocus();
  // Queued with zero delay, so activation is requested after the show has been handled.
  QTimer::singleShot(0, this, [this] { activateWindow(); });
  SetButtons();
  // Null until createIconPalette has run at the end of FormCreate.
  if (FloatingPalette) placeIconPalette();
  SavePreferences();  // a fresh VM.INI is complete after the first start
}

void TMainScreen::closeEvent(QCloseEvent* event) {
  // FormCloseQuery: the preferences are written while the palette still shows,
  // so its visibility at closing is the one stored.
  if (!SaveButtonClick() &&
      !platformui::ConfirmBox("The entry could not be saved. Close Velmora anyway and lose the changes?")) {
    event->ignore();
    return;
  }
  SavePreferences();
  if (FloatingPalette) FloatingPalette->hide();
  // Runs pending events, so the palette's hiding is handled before the window's placement is
  // saved.
  QApplication::processEvents();
  SaveWindowPlacement();
  event->accept();
}

void TMainScreen::keyPressEvent(QKeyEvent* event) {
  // Only Shift, Control and Alt are compared, so Ctrl+PageDown with another modifier such as Shift
  // falls through to the base class.
  const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (mods == Qt::ControlModifier && event->key() == Qt::Key_PageDown) return NextButtonClick();
  if (mods == Qt::ControlModifier && event->key() == Qt::Key_PageUp) return PriorButtonClick();
  QMainWindow::keyPressEvent(event);
}

void TMainScreen::PrintSetup1Click() {
  // The result is ignored: the printer setup opens even when saving failed.
  SaveButtonClick();
  showPrinterSetup(this);
}

void TMainScreen::About1Click() { TSplashform::showModal(this); }

void TMainScreen::exit1Click() { close(); }  // closing saves first

}  // namespace velmora::app
