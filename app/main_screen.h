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
#include "platform/fs/real_file_system.h"
#include "platform/qt/wmf_player.h"
#include "richtext/widgets/rich_text_binding.h"
#include "richtext/widgets/wp_rich_text.h"
#include "richtext/widgets/wp_ruler.h"
#include "richtext/widgets/wp_toolbar.h"
#include "spell/ui/spell_as_you_type.h"
#include "store/core/entry_files.h"
#include "store/core/entry_store.h"
#include "store/ui/password_dialog.h"
#include "tools/ui/browser_picture.h"

class QAction;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace velmora::tools {
class TFloatingPalette;
}

namespace velmora::app {

// What the diary window needs from outside: where the diary lives and what day
// it is (tests fix both).
struct DiarySetting {
  QString programDir;  // ends in '/'
  store::TodayClock today = store::systemToday;
  // The entries' protection as the opening password unlocked it; a diary
  // under the old cipher or none takes it from the preferences instead.
  store::EntryScheme scheme{};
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
  // The password in force, the default font, the opening notice and the icon
  // palette, as VM.INI holds them (LoadPreferences, SavePreferences).
  Preferences preferences;
  bool Loading = false;
  QDate CurrentDate;
  bool EntryExists = false;
  // The day's entry file could not be read (wrong password, damaged, too
  // large): the page says so, the editor is read-only and nothing but "Delete
  // Entry" changes the file.
  bool EntryKept = false;
  bool SearchFound = false;
  QString SearchText;
  bool FirstActivation = true;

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
  QLabel* EntryNotice = nullptr;                          // above the editor while the day's entry is kept
  richtext::TWPRichText* WPRichText1 = nullptr;           // the entry of the day shown
  richtext::TWPRichText* WPRichTextAllPurpose = nullptr;  // hidden: other days, for search
  tools::TFloatingPalette* FloatingPalette = nullptr;     // the icon palette, a window of its own
  QWidget* ActionPanel = nullptr;
  QPushButton *FirstButton = nullptr, *PriorButton = nullptr, *BitBtn1 = nullptr, *Nextbutton = nullptr,
              *LastButton = nullptr, *SaveButton = nullptr, *CancelButton = nullptr;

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
  // Shows the icon palette when hidden, hides it when shown.
  void ShowHideIconToolClick();
  // "Hide Icon Tool" or "Show Icon Tool" on the menu entry and the button.
  void setIconToolCaptions();
  // Only an icon of the palette's list may be dropped on the entry (and only
  // while the entry may change); the drop inserts it as a picture of its own
  // size where it was dropped.
  bool WPRichText1DragOver(QObject* source) const;
  void WPRichText1DragDrop(QObject* source, const QPoint& viewportPoint);
  void SetDefaultFontNow();
  // The highest standard colour index whose colour equals an RGB colour value; 0 for none.
  int colourIndexOf(int rgbValue) const;
  void PrintSetup1Click();
  void Export1Click();
  void PrintNowClick();
  void CalendarButtonClick();

  // --- editing commands (main_screen_commands.cpp)
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void DeleteSelection1Click();
  void SelectAll1Click();
  void WPRichText1BeforePasteEvent();
  void WPRuler1MouseDown();
  void EnterDate1Click();         // today's short date and a blank at the caret
  void InsertTodaystime1Click();  // the current short time and a blank at the caret
  void DocPageBreakButtonClick();
  void mnuWrapTexttofitScreenClick();
  void DocWordWrapButtonClick();
  void mnuFindClick();
  void Replace1Click();

  // --- search across entries (main_screen_search.cpp)
  void mnuFindentrycontainingClick();
  void mnuFindNextBigClick();
  void SpellCheck1Click();
  // Turns the marking of unknown words on or off; kept in VM.INI.
  void CheckSpellingAsYouType1Click();
  // The toolbar's buttons that the window acts on itself (Spell Check).
  void WPToolBar2IconSelection(int kind, int group, int number);
  void About1Click();
  void ConfigurationInformation1Click();
  // The help pages at the topics of the context numbers 1009, 1012 and 911.
  void Contents1Click();
  void TechnicalSupport1Click();
  void FrequentlyAskedQuestions1Click();
  void exit1Click();
  void ParagraphSetupButtonClick();
  void SymbolSelectorButtonClick();
  // The symbol fonts the symbol selector offers; empty: the installed ones.
  std::function<QStringList()> SymbolFonts;
  // Shows the picture browser and inserts the picture chosen at the caret.
  void PasteGraphicButtonClick();
  // Reads and draws the metafiles the picture browser offers; without it no
  // metafile can be loaded there.
  toolsui::MetafilePlayer Metafiles{platform::readMetafileSize, platform::drawMetafile};
  // The folder the picture browser opens in; after it closes, the folder it showed.
  QString PictureFolder;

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
  void connectPanel2Buttons();  // enables the buttons whose commands exist
  void connectCommands();
  std::map<QString, std::function<void()>> editingHandlers();
  void markChanged();
  void insertAtCaret(const QString& text);
  void applyWordWrap();
  // Walks the days with an entry from first to last until one holds
  // SearchText; sets SearchFound and, when found, CurrentDate.
  base::Status searchEntries(store::Date first, store::Date last);
  void showSearchOutcome(const QDate& shownBefore, const base::Status& walked);
  void connectToolButtons();  // main_screen_tools.cpp
  void createEditors();
  void createIconPalette();
  // Places the palette, shows its library and visibility from the preferences.
  void placeIconPalette();
  // The palette's library, visibility and place into the preferences' fields.
  void readIconPalette();
  bool iconDropFilter(QEvent* event);
  void moveToDay(const QDate& day);
  // Fills the editor from the entry's bytes; the reason the entry cannot be
  // shown as it is, or empty.
  QString loadEntryText(std::string_view bytes);
  // Marks the day's entry kept (why: the reason), or not when why is empty.
  void keepEntry(const QString& why);
  // Places the notice and the editor between the page's lines.
  void placePageText();
  void placePageBeforeShowing();
  void deleteKeptEntry();
  // Offers to convert a diary in the old table format; false when the program must end.
  bool convertOldDiary();
  // The old cipher's password as the preferences hold it, for the entries;
  // a diary under the strong protection keeps its key.
  void useStoredPassword();
  bool editorKeyFilter(QEvent* event);
  void createActionPanel();
  void createSpelling();
  void createMenu();
  void FormActivate();
  std::map<QString, std::function<void()>> handlers();
  ini::ProfileFile preferencesFile();
  int logicalDpi() const;
  void placeFrame();
  storeui::PasswordServices passwordServices();

  DiarySetting m_setting;
  std::unique_ptr<richtext::RichTextBinding> m_bars;     // the toolbar's and ruler's view of WPRichText1
  std::unique_ptr<spellui::TSpellAsYouType> m_spelling;  // marks unknown words in WPRichText1
  fs::RealFileSystem m_fs;
  store::EntryStore m_store;
  std::map<QString, QAction*> m_actions;
  QRect m_placedFrame;  // where the frame goes once the window manager has framed the window
};

}  // namespace velmora::app
