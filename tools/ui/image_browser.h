#pragma once
// TImageBrowser ("Load Image File  "): a picture file chosen in a tree of
// folders and a list of picture files, previewed, and scaled from 25 to 200
// percent. After the dialog ends with OK, Picture() is what to insert: at 100
// percent the picture as loaded (a metafile stays a metafile), otherwise a
// bitmap of the scaled size.

#include <QDialog>

#include "tools/ui/browser_picture.h"

class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTreeView;

namespace velmora::toolsui {

class TImageBrowser : public QDialog {
  Q_OBJECT
 public:
  // The files the list shows, matched without regard to case.
  static constexpr const char* kMask = "*.BMP;*.JPG;*.JPEG;*.JIF;*.WMF;*.ICO";

  // Metafiles are read and drawn by `metafiles`; without a player every
  // metafile counts as a file that cannot be loaded.
  explicit TImageBrowser(QWidget* parent = nullptr, MetafilePlayer metafiles = {});

  // Shows the folder in the tree and its picture files in the list, none selected.
  void setDirectory(const QString& folder);
  const QString& directory() const { return m_folder; }
  // The selected file's full name; empty when none is selected.
  QString FileName() const;

  // The picture of Image1: what the caller inserts.
  const BrowserPicture& Picture() const { return m_picture; }

  void FileListBox1Change();
  void SpinEdit1Change();
  void DirectoryListBox1Click();
  void OKButtonClick();
  void CancelbuttonClick() { reject(); }

  QComboBox* DriveComboBox1 = nullptr;
  QTreeView* DirectoryListBox1 = nullptr;
  QListWidget* FileListBox1 = nullptr;
  QLabel* Panel3 = nullptr;
  QScrollArea* Panel1 = nullptr;  // 292 x 294, holds the preview
  QLabel* Image1 = nullptr;       // the preview
  QFrame* Panel2 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;  // scale in percent
  QLabel* Label1 = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* Cancelbutton = nullptr;

 private:
  QWidget* createBrowsePanel();
  QWidget* createPreviewPanel();
  QFrame* createButtonPanel();
  void fillFileList();
  // Loads the selected file into Image1 and Image2, or empties both and says why.
  void loadSelected();
  void reportFailure(PictureFileKind kind, const base::Status& status);
  void showPicture(BrowserPicture picture, const QImage& preview);

  MetafilePlayer m_metafiles;
  QFileSystemModel* m_folders = nullptr;
  QString m_folder;
  BrowserPicture m_picture;  // Image1's picture
  BrowserPicture m_loaded;   // Image2's: the picture as loaded, unscaled
  bool m_loading = false;
};

}  // namespace velmora::toolsui
