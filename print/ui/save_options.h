#pragma once
// TSaveOptions ("Export Options (Export to RTF Format)"): the days to export
// and the folder to write them to. The folder is chosen in a tree of folders
// (DirectoryListBox1) below a place picked from DriveComboBox1: the root of
// the file system, the home folder, or a mounted medium.

#include "print/ui/range_options.h"

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace velmora::printui {

class TSaveOptions : public TRangeOptions {
  Q_OBJECT
 public:
  explicit TSaveOptions(QWidget* parent = nullptr);

  // Shows the folder in the tree, below the place that holds it.
  void setDirectory(const QString& folder);
  // The folder chosen, with a trailing '/'.
  QString directory() const;

  QLabel* Note = nullptr;
  QComboBox* DriveComboBox1 = nullptr;
  QTreeView* DirectoryListBox1 = nullptr;

 private:
  QWidget* createPathPanel();

  QFileSystemModel* m_folders = nullptr;
  QString m_shownFolder;  // brought into view once the tree has read its way down to it
};

}  // namespace velmora::printui
