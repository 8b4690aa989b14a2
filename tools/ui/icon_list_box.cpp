#include "tools/ui/icon_list_box.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "tools/ui/icon_image_qt.h"

namespace velmora::tools {
namespace {

// Draws a cell: its background, then the icon centred (halves truncated).
class IconCellDelegate : public QStyledItemDelegate {
 public:
  explicit IconCellDelegate(TIconListBox* list) : QStyledItemDelegate(list), m_list(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    const QImage icon = m_list->Icon(index.row());
    if (icon.isNull()) return;  // a damaged icon leaves its cell empty
    painter->drawImage(option.rect.left() + (option.rect.width() - icon.width()) / 2,
                       option.rect.top() + (option.rect.height() - icon.height()) / 2, icon);
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_list->gridSize(); }

 private:
  TIconListBox* m_list;
};

}  // namespace

TIconListBox::TIconListBox(fs::FileSystem& files, QWidget* parent) : QListWidget(parent), m_files(files) {
  setItemDelegate(new IconCellDelegate(this));
  setFlow(QListView::TopToBottom);  // fills a column, then the next one
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  QFont cellFont = font();
  cellFont.setPixelSize(cellHeight());
  setFont(cellFont);
  updateLayout();
  loadIcons();
}

void TIconListBox::setFileName(const QString& fileName) {
  if (fileName == m_fileName) return;
  m_fileName = fileName;
  loadIcons();
  if (OnFileChange) OnFileChange();
}

void TIconListBox::setAutoDisable(bool on) {
  m_autoDisable = on;
  setEnabled(!m_autoDisable || (!m_fileName.isEmpty() && m_files.exists(m_fileName.toStdString())));
}

void TIconListBox::setXIcons(int columns) {
  if (columns < 1) return;
  m_xIcons = columns;
  updateLayout();
}

void TIconListBox::setYIcons(int rows) {
  if (rows < 1) return;
  m_yIcons = rows;
  updateLayout();
}

void TIconListBox::loadIcons() {
  clear();
  m_icons.clear();
  m_library.reset();
  m_numberOfIcons = -1;
  const std::string path = m_fileName.toStdString();
  const bool exists = !path.empty() && m_files.exists(path);
  setAutoDisable(m_autoDisable);
  if (!exists) return;
  if (!m_enableCaching) QApplication::setOverrideCursor(Qt::WaitCursor);
  base::Result<icons::IconLibrary> library = icons::IconLibrary::load(m_files, path);
  // A file that is no icon library (or is damaged) holds no icons to show.
  m_numberOfIcons = library ? library->count() : 0;
  if (library) m_library = std::move(*library);
  m_icons.resize(std::size_t(m_numberOfIcons));
  for (int i = 0; i < m_numberOfIcons; ++i) {
    addItem(QString::number(i));
    if (!m_enableCaching) Icon(i);
  }
  setCurrentRow(0);
  if (!m_enableCaching) QApplication::restoreOverrideCursor();
}

QImage TIconListBox::Icon(int index) {
  if (index < 0 || std::size_t(index) >= m_icons.size() || !m_library) return {};
  std::optional<QImage>& icon = m_icons[std::size_t(index)];
  if (!icon) {
    base::Result<icons::IconImage> image = m_library->image(index);
    icon = image ? toQImage(*image) : QImage();
  }
  return *icon;
}

QSize TIconListBox::layoutSize() const {
  const int width = cellWidth() * m_xIcons + 2;
  if (this->width() < width) return {width, cellHeight() * m_yIcons + horizontalScrollBar()->sizeHint().height() + 1};
  return {width, cellHeight() * m_yIcons + 3};
}

// As in a list box of several columns, the width is shared by XIcons
// columns (never narrower than a cell); the rows are one cell high.
void TIconListBox::updateLayout() {
  setGridSize(QSize(std::max(cellWidth(), viewport()->width() / m_xIcons), cellHeight()));
  updateGeometry();
}

void TIconListBox::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  updateLayout();
}

void TIconListBox::startDrag(Qt::DropActions) {
  // Only ever a copy: a move would take the item out of the list.
  QListWidget::startDrag(Qt::CopyAction);
}

}  // namespace velmora::tools
