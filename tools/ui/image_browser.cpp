/*
 * Runs the picture-loading dialog: a places combo box and folder tree, a file list filtered by
 * kMask, a fixed preview area, and a row with the scale spin box, OK and Cancel. Choosing a folder
 * refills the file list. Selecting a file loads it through loadPicture and previewImage, keeping
 * the unscaled result in m_loaded and the shown one in m_picture. A scale change derives m_picture
 * afresh from m_loaded. showPicture sets the preview and m_picture together and enables OK only
 * while a file is selected and a picture is held.
 */
#include "tools/ui/image_browser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/widgets/message_boxes.h"
#include "platform/widgets/places.h"

namespace velmora::toolsui {
namespace {

// The hourglass while a picture loads.
struct WaitCursor {
  // The destructor restores the cursor, so every return from loadSelected, early ones included,
  // pops the override it pushed.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The panels are built before setDirectory, which uses DriveComboBox1, DirectoryListBox1,
// m_folders and FileListBox1.
TImageBrowser::TImageBrowser(QWidget* parent, MetafilePlayer metafiles)
    : QDialog(parent), m_metafiles(std::move(metafiles)) {
  setObjectName("ImageBrowser");
  setWindowTitle("Load Image File  ");
  // CustomizeWindowHint with only WindowTitleHint gives a title bar without close, minimise or
  // maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* top = new QHBoxLayout;
  top->addWidget(createBrowsePanel(), 1);
  top->addWidget(createPreviewPanel(), 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(createButtonPanel());
  resize(579, 362);
  // Starts in the home folder with its picture files listed and none selected.
  setDirectory(QDir::homePath());
  FileListBox1->setFocus();
}

QWidget* TImageBrowser::createBrowsePanel() {
  auto* panel = new QWidget(this);
  DriveComboBox1 = new QComboBox(panel);
  DriveComboBox1->setObjectName("DriveComboBox1");
  platformui::addPlaces(*DriveComboBox1);
  m_folders = new QFileSystemModel(this);
  DirectoryListBox1 = platformui::makeFolderTree(panel, *m_folders, QDir::AllDirs | QDir::NoDotAndDotDot);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  FileListBox1 = new QListWidget(panel);
  FileListBox1->setObjectName("FileListBox1");
  Panel3 = new QLabel("*.BMP;*.JPG;*.JIF;*.WMF;*.ICO", panel);
  Panel3->setObjectName("Panel3");
  Panel3->setFrameShape(QFrame::Panel);
  Panel3->setFrameShadow(QFrame::Sunken);

  auto* folders = new QVBoxLayout;
  folders->addWidget(DriveComboBox1);
  folders->addWidget(DirectoryListBox1, 1);
  auto* files = new QVBoxLayout;
  files->addWidget(FileListBox1, 1);
  files->addWidget(Panel3);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(folders, 1);
  layout->addLayout(files, 1);

  // activated fires only on a user's choice, not when showFolder sets the combo box from code.
  connect(DriveComboBox1, &QComboBox::activated, this,
          [this] { platformui::showPlace(*DriveComboBox1, *DirectoryListBox1, *m_folders); });
  // The model reads folders in the background: the one shown comes into view
  // once its parent has been read.
  connect(m_folders, &QFileSystemModel::directoryLoaded, this,
          [this] { DirectoryListBox1->scrollTo(m_folders->index(m_folder)); });
  // Each change of the tree's current folder refills the file list. setDirectory blocks this
  // signal while it moves the tree itself.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { DirectoryListBox1Click(); });
  connect(FileListBox1, &QListWidget::itemSelectionChanged, this, [this] { FileListBox1Change(); });
  // Double-clicking a file or pressing Enter on it acts as OK.
  connect(FileListBox1, &QListWidget::itemActivated, this, [this] { OKButtonClick(); });
  return panel;
}

QWidget* TImageBrowser::createPreviewPanel() {
  Panel1 = new QScrollArea(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedSize(292, 294);
  Panel1->setFrameShape(QFrame::Box);
  Panel1->setAlignment(Qt::AlignCenter);
  Image1 = new QLabel;
  Image1->setObjectName("Image1");
  Panel1->setWidget(Image1);
  return Panel1;
}

QFrame* TImageBrowser::createButtonPanel() {
  Panel2 = new QFrame(this);
  Panel2->setObjectName("Panel2");
  Panel2->setFrameShape(QFrame::HLine);  // the line on top
  Panel2->setFrameShadow(QFrame::Sunken);
  SpinEdit1 = new QSpinBox(Panel2);
  SpinEdit1->setObjectName("SpinEdit1");
  // 25 to 200 percent in steps of 5, starting at 100, which is the picture unscaled.
  SpinEdit1->setRange(25, 200);
  SpinEdit1->setSingleStep(5);
  SpinEdit1->setValue(100);
  Label1 = new QLabel("percent", Panel2);
  Label1->setBuddy(SpinEdit1);
  OKButton = new QPushButton("Ok", Panel2);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  OKButton->setEnabled(false);
  Cancelbutton = new QPushButton("Cancel", Panel2);
  Cancelbutton->setObjectName("Cancelbutton");
  auto* row = new QHBoxLayout(Panel2);
  row->setContentsMargins(0, 10, 0, 0);
  row->addWidget(SpinEdit1);
  row->addWidget(Label1);
  row->addStretch(1);
  row->addWidget(OKButton);
  row->addWidget(Cancelbutton);
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(Cancelbutton, &QPushButton::clicked, this, [this] { CancelbuttonClick(); });
  return Panel2;
}

void TImageBrowser::setDirectory(const QString& folder) {
  // The folder is kept in cleaned form (no trailing separator, no . or .. parts). In that form
  // DirectoryListBox1Click compares it with the tree's path.
  m_folder = QDir::cleanPath(folder);
  // Blocks the tree's selection signals for this scope, so showFolder's moves do not reach
  // DirectoryListBox1Click. The list is filled once below instead.
  const QSignalBlocker quiet(DirectoryListBox1->selectionModel());
  platformui::showFolder(*DriveComboBox1, *DirectoryListBox1, *m_folders, m_folder);
  fillFileList();
}

void TImageBrowser::DirectoryListBox1Click() {
  const QString folder = m_folders->filePath(DirectoryListBox1->currentIndex());
  // An empty path (no current index) or the folder already listed leaves the list and its
  // selection as they are.
  if (folder.isEmpty() || folder == m_folder) return;
  m_folder = folder;
  fillFileList();
}

// The picture files of the folder by name; none is selected, so nothing is previewed.
void TImageBrowser::fillFileList() {
  {
    // With signals blocked, clearing and refilling the list never reach FileListBox1Change, so no
    // load starts.
    const QSignalBlocker quiet(FileListBox1);
    FileListBox1->clear();
    const QStringList patterns = QString(kMask).split(';');
    // Without QDir::CaseSensitive the patterns match names in any case, so e.WMF and B.Jpg are
    // listed. IgnoreCase sorts B.Jpg between a.bmp and c.JPEG.
    FileListBox1->addItems(QDir(m_folder).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
    // Row -1 leaves no current item, so FileName is empty after the refill.
    FileListBox1->setCurrentRow(-1);
  }
  // The unscaled picture is dropped as well, so a spin box change with nothing loaded does
  // nothing.
  m_loaded = {};
  showPicture({}, {});
}

QString TImageBrowser::FileName() const {
  const QListWidgetItem* item = FileListBox1->currentItem();
  // A current item that is not selected, as after clearSelection, counts as no file.
  return item && item->isSelected() ? QDir(m_folder).filePath(item->text()) : QString();
}

void TImageBrowser::FileListBox1Change() {
  // Loading lets events run. A selection change that arrives meanwhile is ignored instead of
  // starting a second load.
  if (m_loading) return;
  if (FileName().isEmpty()) {  // the selection was taken away: nothing to accept
    OKButton->setEnabled(false);
    return;
  }
  m_loading = true;
  loadSelected();
  m_loading = false;
}

void TImageBrowser::loadSelected() {
  const WaitCursor hourglass;
  const PictureFileKind kind = pictureFileKind(FileName());
  if (kind == PictureFileKind::Other) return;  // the picture shown stays
  base::Result<BrowserPicture> loaded = loadPicture(FileName(), kind, m_metafiles);
  QImage preview;
  if (loaded) preview = previewImage(*loaded, m_metafiles);
  // A picture that loads but cannot be drawn is treated as a failed load with an invalid-input
  // status. It empties the preview and disables OK, and only bitmaps and metafiles show a message
  // for it.
  if (!loaded || preview.isNull()) {
    reportFailure(kind, loaded ? base::Status::invalidInput("not drawn") : loaded.status());
    m_loaded = {};
    showPicture({}, {});
    return;
  }
  m_loaded = *loaded;
  {
    // Without the blocker, setValue(100) would call SpinEdit1Change and scale m_loaded again right
    // after loading.
    const QSignalBlocker quiet(SpinEdit1);  // a new picture starts as loaded, not scaled
    SpinEdit1->setValue(100);
  }
  showPicture(*loaded, preview);
}

// A bitmap or metafile that cannot be read is worth a message; a JPEG picture
// or an icon only leaves the preview empty. A picture refused for its size
// says why, whatever its kind.
void TImageBrowser::reportFailure(PictureFileKind kind, const base::Status& status) {
  if (status.code() == base::ErrorCode::Refused)
    platformui::ErrorBox(QString::fromStdString(status.message()));
  else if (kind == PictureFileKind::Bitmap || kind == PictureFileKind::Metafile)
    platformui::ErrorBox("Error loading file!");
}

void TImageBrowser::SpinEdit1Change() {
  // With nothing loaded the value stays only in the spin box, and the next load resets it to 100.
  if (m_loaded.isNull()) return;
  // Always scales m_loaded, never the picture shown, so 100 -> 50 -> 100 gives back the picture as
  // loaded rather than an enlarged copy of the halved one.
  base::Result<BrowserPicture> scaled = scaledPicture(m_loaded, SpinEdit1->value(), m_metafiles);
  // On failure the message is shown and the picture shown before stays.
  if (!scaled) {
    platformui::ErrorBox(QString::fromStdString(scaled.status().message()));
    return;
  }
  showPicture(*scaled, previewImage(*scaled, m_metafiles));
}

void TImageBrowser::showPicture(BrowserPicture picture, const QImage& preview) {
  m_picture = std::move(picture);
  Image1->setPixmap(QPixmap::fromImage(preview));
  Image1->adjustSize();
  // An empty preview, as after a failure, also leaves OK off.
  OKButton->setEnabled(!m_picture.isNull() && !FileName().isEmpty());
}

void TImageBrowser::OKButtonClick() {
  // itemActivated calls this directly without the button, so the button's condition is checked
  // again here.
  if (FileName().isEmpty() || m_picture.isNull()) return;
  accept();
}

}  // namespace velmora::toolsui
