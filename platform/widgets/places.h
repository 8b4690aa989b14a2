#pragma once
// The places a file or folder may be chosen under, standing where the old
// design listed drives: the root, the home folder and every mounted medium.

#include <QComboBox>
#include <QDir>
#include <QString>

class QFileSystemModel;
class QTreeView;

namespace velmora::platformui {

// Adds "File system" (/), "Home" and each volume mounted under /media,
// /run/media or /mnt to the box; each item's data is its folder.
void addPlaces(QComboBox& box);

// A tree that lists only the folders of `model` (read from the root, filtered
// by `filter`), by name alone, without a header.
QTreeView* makeFolderTree(QWidget* parent, QFileSystemModel& model, QDir::Filters filter);

// The item of a box filled by addPlaces whose folder holds `folder` most
// closely: the innermost place (item 0, the root, when no other does).
int placeHolding(const QComboBox& box, const QString& folder);

// Shows the place the box picks (its current item) as the root of a tree of
// the model's folders, with that place current.
void showPlace(const QComboBox& box, QTreeView& tree, QFileSystemModel& model);

// Picks the place that holds the folder and shows the folder in the tree below
// it: current, its parents expanded, in view. The model reads folders in the
// background; a caller brings the folder into view again when it has loaded.
void showFolder(QComboBox& box, QTreeView& tree, QFileSystemModel& model, const QString& folder);

}  // namespace velmora::platformui
