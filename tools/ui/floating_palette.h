#pragma once
// TFloatingPalette: the small tool window "Icons" over the diary window. It
// shows one icon library in its list, offers the shipped libraries, the bonus
// sets of the program folder and any other icon file in its "File" menu, and
// lets icons be dragged onto the diary entry.

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <functional>

#include "platform/fs/file_system.h"
#include "tools/ui/icon_list_box.h"

namespace velmora::tools {

class TFloatingPalette : public QWidget {
  Q_OBJECT
 public:
  // programDir ends in '/'. Loads the activities library, ticks the menu and
  // builds the bonus submenu.
  TFloatingPalette(fs::FileSystem& files, QString programDir, QWidget* parent = nullptr);

  // Loads the library unless it is the one shown (names compared without
  // regard to case; names below the program folder are found without regard
  // to case too), falls back to the misc #1 library when the file holds no
  // icons, and ticks the menu.
  void ShowIconFile(const QString& fileName);

  // "Hide Icon Tool" of the palette's menu: the diary window's show/hide command.
  std::function<void()> OnHideIconTool;
  // Called whenever the palette is hidden or shown again (also by the window
  // system, as when the diary window is minimised and restored), so the
  // diary window's captions follow it.
  std::function<void()> OnShowOrHide;
  // Runs the open dialog for "Other..."; the chosen file, or empty when cancelled.
  std::function<QString()> ChooseIconFile;

  QFrame* Panel1 = nullptr;
  TIconListBox* IconListBox = nullptr;
  QMenuBar* MainMenu = nullptr;
  QMenu* FileMenu = nullptr;
  QAction *HideIconTool1 = nullptr, *mnuActivitiesICL = nullptr, *mnuEventsICL = nullptr, *mnuHolidaysICL = nullptr,
          *mnuMisc1ICL = nullptr, *mnuMisc2ICL = nullptr, *mnuBonusIconSets = nullptr, *mnuOtherIconFile = nullptr;

  void mnuOtherIconFileClick();

 protected:
  void hideEvent(QHideEvent* event) override;  // FormHide
  void showEvent(QShowEvent* event) override;

 private:
  QString programPath(std::string_view relative) const;
  QAction* addLibraryItem(const char* caption, std::string_view library);
  void buildBonusMenu();
  void tickMenu();
  QString OpenIconCollectionDialog();

  fs::FileSystem& m_files;
  QString m_programDir;
};

}  // namespace velmora::tools
