#pragma once
// TIconListBox: a list of the icons of one icon library, several columns of
// cells, each item's text its icon index. Icons are drawn centred in their
// cells and can be dragged out (as a copy: the list never loses an item).

#include <QImage>
#include <QListWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/fs/file_system.h"
#include "platform/icons/icon_library.h"

namespace velmora::tools {

class TIconListBox : public QListWidget {
  Q_OBJECT
 public:
  // The icon size cells are made for (the system icon size).
  static constexpr int kSystemIconSide = 32;

  explicit TIconListBox(fs::FileSystem& files, QWidget* parent = nullptr);

  const QString& FileName() const { return m_fileName; }
  // A name different from the current one reloads the list, then fires
  // OnFileChange. A file that does not exist or cannot be read leaves the
  // list empty; NumberOfIcons is then -1 for a missing file and 0 for one
  // that holds no readable icons.
  void setFileName(const QString& fileName);
  // True: the list is enabled only while FileName names an existing file.
  bool AutoDisable() const { return m_autoDisable; }
  void setAutoDisable(bool on);
  // True: icons are extracted when first drawn and kept; false: all at loading.
  bool EnableCaching() const { return m_enableCaching; }
  void setEnableCaching(bool on) { m_enableCaching = on; }
  int XIcons() const { return m_xIcons; }
  void setXIcons(int columns);  // values below 1 are ignored
  int YIcons() const { return m_yIcons; }
  void setYIcons(int rows);  // values below 1 are ignored
  QString Version() const { return "TIconListBox v1.10"; }
  int NumberOfIcons() const { return m_numberOfIcons; }
  std::function<void()> OnFileChange;

  // The icon of an item, extracted now when it was not yet; a null image when
  // the item does not exist or its icon is damaged.
  QImage Icon(int index);
  // The icon of the selected item.
  QImage selectedIcon() { return Icon(currentRow()); }
  // The width and height the layout asks for (XIcons columns, YIcons rows).
  QSize layoutSize() const;
  QSize sizeHint() const override { return layoutSize(); }

 protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void loadIcons();
  void updateLayout();
  int cellWidth() const { return kSystemIconSide + 6; }
  int cellHeight() const { return kSystemIconSide + 6; }

  fs::FileSystem& m_files;
  QString m_fileName;
  bool m_autoDisable = true, m_enableCaching = true;
  int m_xIcons = 4, m_yIcons = 1;
  int m_numberOfIcons = -1;
  std::optional<icons::IconLibrary> m_library;
  std::vector<std::optional<QImage>> m_icons;  // extracted icons (a null image: damaged)
};

}  // namespace velmora::tools
