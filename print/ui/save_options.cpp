/*
 * Adds the export dialog's folder chooser below the date range of TRangeOptions: a note on file
 * names, a place combo box, and a folder tree over a QFileSystemModel. setDirectory stores the
 * cleaned folder and shows it through the platformui helpers. Because the model reads folders in
 * the background, each directoryLoaded scrolls the tree to that folder again. directory() reads
 * the chosen folder from the tree, falling back to the tree's root and then to the place's data.
 */
#include "print/ui/save_options.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/widgets/places.h"

namespace velmora::printui {

TSaveOptions::TSaveOptions(QWidget* parent)
    : TRangeOptions({"Export Options (Export to RTF Format)", "Export current entry only", "Export all entries",
                     "Export range of dates"},
                    parent) {
  setObjectName("SaveOptions");
  // addPanel places the path panel above the OK/Cancel row.
  addPanel(createPathPanel());
}

QWidget* TSaveOptions::createPathPanel() {
  auto* holder = new QWidget(this);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  Note = new QLabel(
      "Files will be saved in the form: YYYYMMDD.RTF. For instance, the entry for October 15, 1998 will be saved as "
      "19981015.RTF.",
      holder);
  Note->setWordWrap(true);
  layout->addWidget(Note);

  auto* panel = new QGroupBox("Save to path", holder);
  panel->setObjectName("SavePathPanel");
  auto* inner = new QVBoxLayout(panel);
  DriveComboBox1 = new QComboBox(panel);
  DriveComboBox1->setObjectName("DriveComboBox1");
  platformui::addPlaces(*DriveComboBox1);
  m_folders = new QFileSystemModel(this);
  DirectoryListBox1 =
      platformui::makeFolderTree(panel, *m_folders, QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  DirectoryListBox1->setMinimumHeight(180);
  inner->addWidget(DriveComboBox1);
  inner->addWidget(DirectoryListBox1);
  layout->addWidget(panel);
  // The folders are read in the background: the chosen one comes into view
  // as soon as its parent has been read.
  connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this] {
    // This runs after every folder read; an empty m_shownFolder means setDirectory was never
    // called.
    if (!m_shownFolder.isEmpty()) DirectoryListBox1->scrollTo(m_folders->index(m_shownFolder));
  });
  connect(DriveComboBox1, &QComboBox::activated, this,
          [this] { platformui::showPlace(*DriveComboBox1, *DirectoryListBox1, *m_folders); });
  return holder;
}

void TSaveOptions::setDirectory(const QString& folder) {
  m_shownFolder = QDir::cleanPath(folder);
  platformui::showFolder(*DriveComboBox1, *DirectoryListBox1, *m_folders, m_shownFolder);
}

QString TSaveOptions::directory() const {
  QModelIndex index = DirectoryListBox1->currentIndex();
  if (!index.isValid()) index = DirectoryListBox1->rootIndex();
  QString folder = m_folders->filePath(index);
  if (folder.isEmpty()) folder = DriveComboBox1->currentData().toString();
  // Example: "/home/x" becomes "/home/x/", while "/" stays "/".
  return folder.endsWith('/') ? folder : folder + "/";
}

}  // namespace velmora::printui
