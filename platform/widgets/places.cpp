/*
 * Fills a combo box with places (the root, home, and media mounts), each item carrying a folder
 * path, and uses that box to drive a folder tree over a QFileSystemModel. placeHolding maps a
 * folder to the innermost place that contains it, using string prefixes. showPlace roots the tree
 * at the chosen place, and showFolder does both and then reveals the folder. The box should be
 * filled by addPlaces, since item 0 is taken as the root fallback.
 */
#include "platform/widgets/places.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStorageInfo>
#include <QTreeView>

namespace velmora::platformui {

namespace {

void addPlace(QComboBox& box, const QString& name, const QString& folder) {
  box.addItem(name + "  (" + folder + ")", folder);
}

bool isInside(const QString& folder, const QString& place) {
  // The prefix must end at a separator, so /mnt/usb holds /mnt/usb/docs but not /mnt/usb2. The
  // root holds everything.
  return place == "/" || folder == place || folder.startsWith(place + "/");
}

}  // namespace

void addPlaces(QComboBox& box) {
  // A volume mounted deep down must not widen the window that lists it.
  box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The box keeps room for at least 16 characters, however long its items are.
  box.setMinimumContentsLength(16);
  addPlace(box, "File system", "/");
  addPlace(box, "Home", QDir::homePath());
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    // Only mounts under these three folders are listed; the root and home are already there.
    if (root.startsWith("/media/") || root.startsWith("/run/media/") || root.startsWith("/mnt/"))
      addPlace(box, volume.displayName(), root);
  }
}

QTreeView* makeFolderTree(QWidget* parent, QFileSystemModel& model, QDir::Filters filter) {
  model.setFilter(filter);
  model.setRootPath("/");
  auto* tree = new QTreeView(parent);
  tree->setModel(&model);
  // Only column 0, the name, stays visible; size, type and date are hidden.
  for (int column = 1; column < model.columnCount(); ++column) tree->hideColumn(column);
  tree->header()->hide();
  return tree;
}

int placeHolding(const QComboBox& box, const QString& folder) {
  int best = 0;
  for (int i = 0; i < box.count(); ++i) {
    const QString place = box.itemData(i).toString();
    // The longest place that holds the folder is the innermost; for /media/disk/a, /media/disk
    // beats /. Because the comparison is >=, a later item of equal length wins.
    if (isInside(folder, place) && place.size() >= box.itemData(best).toString().size()) best = i;
  }
  return best;
}

void showPlace(const QComboBox& box, QTreeView& tree, QFileSystemModel& model) {
  const QModelIndex place = model.index(box.currentData().toString());
  tree.setRootIndex(place);
  tree.setCurrentIndex(place);
}

void showFolder(QComboBox& box, QTreeView& tree, QFileSystemModel& model, const QString& folder) {
  box.setCurrentIndex(placeHolding(box, folder));
  showPlace(box, tree, model);
  const QModelIndex index = model.index(folder);
  // Every ancestor up to the model's root is expanded so the folder's row can be visible.
  for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) tree.expand(above);
  tree.setCurrentIndex(index);
  tree.scrollTo(index);
  tree.expand(index);
}

}  // namespace velmora::platformui
