#pragma once
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <functional>
#include <map>

#include "app/ring_panel.h"
#include "platform/fs/real_file_system.h"
#include "store/core/entry_files.h"

class QAction;

namespace velmora::app {

// What the diary window needs from outside: where the diary lives and what day
// it is (tests fix both).
struct DiarySetting {
  QString programDir;  // ends in '/'
  store::TodayClock today = store::systemToday;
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
  QString CurrentPassword;
  bool SearchFound = false;
  QString SearchText;
  bool IconsVisible = false;
  bool FirstActivation = true;
  int IconsTop = 0, IconsLeft = 0;

  // --- controls, named as the rest of the program knows them
  TRingPanel* RingPanel1 = nullptr;
  QLabel* DateLabel = nullptr;
  QFrame* TopLine = nullptr;
  QFrame* Bottomline = nullptr;
  QWidget* EditorArea = nullptr;  // where the entry editor stands on the page
  QWidget* ActionPanel = nullptr;
  QPushButton *FirstButton = nullptr, *PriorButton = nullptr, *BitBtn1 = nullptr,
              *Nextbutton = nullptr, *LastButton = nullptr, *SaveButton = nullptr,
              *CancelButton = nullptr;

  QAction* menuAction(const QString& handler) const;

  void FormResize();
  void FindDateRecord();
  void SetDateCaption();
  QString GetCurrentDateFileName() const;
  void PrintSetup1Click();
  void About1Click();
  void exit1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createPage();
  void createActionPanel();
  void createMenu();
  void FormActivate();
  std::map<QString, std::function<void()>> handlers();

  DiarySetting m_setting;
  fs::RealFileSystem m_fs;
  store::EntryFiles m_entries;
  std::map<QString, QAction*> m_actions;
};

}  // namespace velmora::app
