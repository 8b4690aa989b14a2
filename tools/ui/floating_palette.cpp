/*
 * Builds the "Icons" tool window: a menu bar over a 3 × 3 icon list, with a File menu of shipped
 * libraries, bonus sets and "Other...". Every route to a library ends in IconListBox->setFileName,
 * with misc #1 loaded as a fallback when the list ends up empty. tickMenu then re-derives the
 * ticks from the list's file name, so it must run after each change. The owner reacts through
 * OnHideIconTool and OnShowOrHide, and ChooseIconFile can be replaced to supply the "Other..."
 * file without the dialog.
 */
#include "tools/ui/floating_palette.h"

#include <QFileDialog>
#include <QVBoxLayout>

#include "platform/widgets/message_boxes.h"
#include "tools/core/icon_palette_rules.h"

namespace velmora::tools {

namespace {

const char* const kHint = "Drag and drop icons onto the diary entry.  Icons\rwill become part of the text.";
// Qt matches file patterns with regard to case here, so each comes in both cases.
const char* const kIconFileFilter =
    "All Files (*.ICL *.DLL *.EXE *.ICO *.NIL *.icl *.dll *.exe *.ico *.nil);;ICL Files (*.ICL *.icl);;"
    "DLL Files (*.DLL *.dll);;EXE Files (*.EXE *.exe);;ICO Files (*.ICO *.ico);;NIL Files (*.NIL *.nil);;"
    "ICL and ICO Files (*.ICL *.ICO *.icl *.ico)";
// Must match one of the filter entries exactly for selectNameFilter to pick it.
const char* const kSelectedFilter = "ICL and ICO Files (*.ICL *.ICO *.icl *.ico)";

}  // namespace

TFloatingPalette::TFloatingPalette(fs::FileSystem& files, QString programDir, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_files(files),
      m_programDir(std::move(programDir)) {
  setWindowTitle("Icons");
  setFixedSize(160, 200);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  MainMenu = new QMenuBar(this);
  layout->setMenuBar(MainMenu);
  Panel1 = new QFrame(this);
  layout->addWidget(Panel1);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(4, 4, 4, 4);
  IconListBox = new TIconListBox(files, Panel1);
  IconListBox->setObjectName("IconListBox");
  IconListBox->setXIcons(3);
  IconListBox->setYIcons(3);
  IconListBox->setToolTip(kHint);
  QPalette white = IconListBox->palette();
  white.setColor(QPalette::Base, Qt::white);
  IconListBox->setPalette(white);
  panelLayout->addWidget(IconListBox);

  FileMenu = MainMenu->addMenu("File");
  // The owner may leave OnHideIconTool unset; the item then does nothing.
  HideIconTool1 = FileMenu->addAction("Hide Icon Tool", this, [this] {
    if (OnHideIconTool) OnHideIconTool();
  });
  FileMenu->addSeparator();
  mnuActivitiesICL = addLibraryItem("Activities", kActivitiesLibrary);
  mnuEventsICL = addLibraryItem("Events", kEventsLibrary);
  mnuHolidaysICL = addLibraryItem("Holidays", kHolidaysLibrary);
  mnuMisc1ICL = addLibraryItem("Miscellaneous #1", kMisc1Library);
  mnuMisc2ICL = addLibraryItem("Miscellaneous #2", kMisc2Library);
  mnuBonusIconSets = FileMenu->addAction("Bonus Icon Sets");
  mnuOtherIconFile = FileMenu->addAction("Other...", this, [this] { mnuOtherIconFileClick(); });
  mnuOtherIconFile->setCheckable(true);
  // Set as a default after construction, so an owner can replace it.
  ChooseIconFile = [this] { return OpenIconCollectionDialog(); };

  // The list must hold a file before tickMenu, which reads its name. The bonus submenu is built
  // after that call, so its items are not ticked by it.
  IconListBox->setFileName(programPath(kActivitiesLibrary));
  tickMenu();
  buildBonusMenu();
}

QString TFloatingPalette::programPath(std::string_view relative) const {
  const std::string path = m_programDir.toStdString() + std::string(relative);
  // The program folder and the relative path are joined and then resolved without regard to case.
  return QString::fromStdString(findWithoutCase(m_files, m_programDir.toStdString(), path));
}

QAction* TFloatingPalette::addLibraryItem(const char* caption, std::string_view library) {
  QAction* item = FileMenu->addAction(caption, this, [this, library] { ShowIconFile(programPath(library)); });
  item->setCheckable(true);
  return item;
}

void TFloatingPalette::buildBonusMenu() {
  const std::vector<std::string> sets = bonusIconSets(m_files, m_programDir.toStdString());
  // With no bonus sets, the item gets no submenu and instead shows an explanation of where to put
  // them.
  if (sets.empty()) {
    connect(mnuBonusIconSets, &QAction::triggered, this, [this] {
      platformui::InfoBox(
          "No Bonus Sets Found!\n\nBonus icon sets are icon libraries (.icl files) of your own "
          "choice. Put them into the folder \"BonusIcons\" in the Velmora folder (" +
              m_programDir + "); they appear in this menu the next time Velmora starts.",
          this);
    });
    return;
  }
  auto* submenu = new QMenu(this);
  for (const std::string& set : sets) {
    const QString caption = QString::fromStdString(set);
    QAction* item = submenu->addAction(caption, this, [this, caption] {
      // The path is program folder + bonus folder + "/" + caption + ".icl"; ShowIconFile then
      // resolves its case.
      ShowIconFile(m_programDir + QString::fromUtf8(kBonusFolder.data(), qsizetype(kBonusFolder.size())) + "/" +
                   caption + ".icl");
    });
    item->setCheckable(true);
  }
  mnuBonusIconSets->setMenu(submenu);
}

void TFloatingPalette::ShowIconFile(const QString& fileName) {
  const QString path =
      QString::fromStdString(findWithoutCase(m_files, m_programDir.toStdString(), fileName.toStdString()));
  // Reloads only when the file differs from the one shown, ignoring case.
  if (path.compare(IconListBox->FileName(), Qt::CaseInsensitive) != 0) IconListBox->setFileName(path);
  // A file with no icons is replaced by the misc #1 library.
  if (IconListBox->NumberOfIcons() == 0) IconListBox->setFileName(programPath(kMisc1Library));
  tickMenu();
}

void TFloatingPalette::tickMenu() {
  const QString name = QString::fromStdString(tickNameOf(IconListBox->FileName().toStdString()));
  bool ticked = false;
  QList<QAction*> items = FileMenu->actions();
  if (QMenu* bonus = mnuBonusIconSets->menu()) items += bonus->actions();
  for (QAction* item : items) {
    if (!item->isCheckable() || item == mnuOtherIconFile) continue;
    // Captions are upper-cased for the comparison; at most the items whose caption matches are
    // ticked.
    item->setChecked(item->text().toUpper() == name);
    ticked = ticked || item->isChecked();
  }
  // "Other..." is ticked only when no named item matched and the shown file exists.
  mnuOtherIconFile->setChecked(!ticked && m_files.exists(IconListBox->FileName().toStdString()));
}

void TFloatingPalette::mnuOtherIconFileClick() {
  QString chosen = ChooseIconFile();
  if (!chosen.isEmpty()) IconListBox->setFileName(chosen);
  // Keeps asking until a chosen file holds icons or the dialog is cancelled.
  while (!chosen.isEmpty() && IconListBox->NumberOfIcons() == 0) {
    platformui::InfoBox("No icons found in " + IconListBox->FileName(), this);
    chosen = ChooseIconFile();
    if (!chosen.isEmpty()) IconListBox->setFileName(chosen);
  }
  // After a cancel that leaves the list empty, misc #1 is loaded instead.
  if (IconListBox->NumberOfIcons() == 0) IconListBox->setFileName(programPath(kMisc1Library));
  tickMenu();
}

QString TFloatingPalette::OpenIconCollectionDialog() {
  QFileDialog dialog(this, "Open", m_programDir, kIconFileFilter);
  dialog.setObjectName("OpenIconCollectionDialog");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("ICL");
  dialog.selectNameFilter(kSelectedFilter);
  // A cancelled dialog, or one with no selection, gives an empty name.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

void TFloatingPalette::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The base handler runs first; the callback then fires for hides from any source, not just the
  // menu.
  if (OnShowOrHide) OnShowOrHide();
}

void TFloatingPalette::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (OnShowOrHide) OnShowOrHide();
}

}  // namespace velmora::tools
