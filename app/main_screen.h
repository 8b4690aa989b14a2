#pragma once
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <functional>
#include <map>

#include "app/preferences.h"
#include "app/ring_panel.h"
#include "richtext/widgets/rich_text_binding.h"
#include "richtext/widgets/wp_rich_text.h"
#include "richtext/widgets/wp_ruler.h"
#include "richtext/widgets/wp_toolbar.h"
#include "platform/fs/real_file_system.h"
#include "store/core/entry_files.h"
#include "store/core/entry_store.h"
#include "store/ui/password_dialog.h"

class QAction;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace velmora::app {

// What the diary window needs from outside: where the diary lives and what day
// it is (tests fix both).
struct DiarySetting {
  QString programDir;  // ends in '/'
  store::TodayClock today = store::systemToday;
  // The entries' protection as the opening password unlocked it; a diary
  // under the old cipher or none takes it from the preferences instead.
  store::EntryScheme scheme;
  // The cost of deriving a new strong key from its password (tests make it small).
  store::KeyLimits keyLimits = store::kDefaultKeyLimits;
};

// The diary window: the ring-bound page with the day's caption and entry, the
// navigation bar below it and the menu.
class TMainScreen : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainScreen(DiarySetting setting, QWidget* parent = nullptr);

  // Start-up of the window; false when the diary cannot be opened and the
  // program must end.
  bool FormCreate();

  // --- state read by the rest of the program
  QString DefaultFontName = "Arial";
  int DefaultFontSize = 10;
  bool DefaultFontBold = false, DefaultFontItalic = false, DefaultFontUnderline = false;
  int DefaultFontColor = 0;
  bool ShowOpeningScreen = true;
  bool Loading = false;
  QDate CurrentDate;
  bool EntryExists = false;
  // The day's entry file could not be read (wrong password, damaged, too
  // large): the page says so, the editor is read-only and nothing but "Delete
  // Entry" changes the file.
  bool EntryKept = false;
  QString CurrentPassword;
  bool SearchFound = false;
  QString SearchText;
  QString IconFile;
  bool IconsVisible = false;
  bool FirstActivation = true;
  int IconsTop = 0, IconsLeft = 0;

  // --- controls, named as the rest of the program knows them
  richtext::TWPToolBar* WPToolBar2 = nullptr;
  richtext::TWPRuler* WPRuler1 = nullptr;
  QWidget* RulerIndent = nullptr;  // keeps the ruler's scale above the page's text
  QToolButton *DocPageBreakButton = nullptr, *ParagraphSetupButton = nullptr, *DocWordWrapButton = nullptr,
              *PasteGraphicButton = nullptr, *SymbolSelectorButton = nullptr, *CalendarButton = nullptr,
              *ShowHideIconTool = nullptr;
  TRingPanel* RingPanel1 = nullptr;
  QLabel* DateLabel = nullptr;
  QFrame* TopLine = nullptr;
  QFrame* Bottomline = nullptr;
  QLabel* EntryNotice = nullptr;  // above the editor while the day's entry is kept
  richtext::TWPRichText* WPRichText1 = nullptr;           // the entry of the day shown
  richtext::TWPRichText* WPRichTextAllPurpose = nullptr;  // hidden: other days, for search
  QWidget* ActionPanel = nullptr;
  QPushButton *FirstButton = nullptr, *PriorButton = nullptr, *BitBtn1 = nullptr,
              *Nextbutton = nullptr, *LastButton = nullptr, *SaveButton = nullptr,
              *CancelButton = nullptr;

  QAction* menuAction(const QString& handler) const;

  void FormResize();
  void FindDateRecord();
  void SetDateCaption();
  QString GetCurrentDateFileName() const;
  void LoadPreferences();
  bool SavePreferences();  // false (and the error shown) when VM.INI cannot be written
  void RestoreWindowPlacement();
  void SaveWindowPlacement();
  void mnuSecurityClick();
  void mnuDefaultFontClick();
  // Saves pending changes; false when they could not be written (the error
  // was shown and the changes are still pending).
  bool SaveButtonClick();
  void SaveChanges1Click() { SaveButtonClick(); }
  void CancelButtonClick();
  void DeleteEntry1Click();
  void LoadRichText();
  bool SaveRichText();
  void WPRichText1Change();
  bool WPRichText1KeyDown(QKeyEvent* event);
  void NextButtonClick();
  void PriorButtonClick();
  void BitBtn1Click();
  void FirstButtonClick();
  void LastButtonClick();
  void SetButtons();
  void SetDefaultFontNow();
  // The highest standard colour index whose colour equals an RGB colour value; 0 for none.
  int ColourIndexOf(int rgbValue) const;
  void PrintSetup1Click();
  void About1Click();
  void ConfigurationInformation1Click();
  // The help pages at the topics of the context numbers 1009, 1012 and 911.
  void Contents1Click();
  void TechnicalSupport1Click();
  void FrequentlyAskedQuestions1Click();
  void exit1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void createPage();
  void createBars(QVBoxLayout* layout);
  void createPanel2Buttons(QHBoxLayout* row);
  void createEditors();
  void moveToDay(const QDate& day);
  // Fills the editor from the entry's bytes; the reason the entry cannot be
  // shown as it is, or empty.
  QString loadEntryText(const std::string& bytes);
  // Marks the day's entry kept (why: the reason), or not when why is empty.
  void keepEntry(const QString& why);
  // Places the notice and the editor between the page's lines.
  void placePageText();
  void deleteKeptEntry();
  // Offers to convert a diary in the old table format; false when the program must end.
  bool convertOldDiary();
  // The old cipher's password as the preferences hold it, for the entries;
  // a diary under the strong protection keeps its key.
  void useStoredPassword();
  bool editorKeyFilter(QEvent* event);
  void createActionPanel();
  void createMenu();
  void FormActivate();
  std::map<QString, std::function<void()>> handlers();
  ini::ProfileFile preferencesFile();
  int logicalDpi() const;
  void placeFrame();
  storeui::PasswordServices passwordServices();

  DiarySetting m_setting;
  std::unique_ptr<richtext::RichTextBinding> m_bars;  // the toolbar's and ruler's view of WPRichText1
  fs::RealFileSystem m_fs;
  store::EntryStore m_store;
  std::map<QString, QAction*> m_actions;
  QRect m_placedFrame;  // where the frame goes once the window manager has framed the window
};

}  // namespace velmora::app
