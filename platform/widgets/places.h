#pragma once
// The places a file or folder may be chosen under, standing where the old
// design listed drives: the root, the home folder and every mounted medium.

#include <QComboBox>
#include <QString>

namespace velmora::platformui {

// Adds "File system" (/), "Home" and each volume mounted under /media,
// /run/media or /mnt to the box; each item's data is its folder.
void addPlaces(QComboBox& box);

// The item of a box filled by addPlaces whose folder holds `folder` most
// closely: the innermost place (item 0, the root, when no other does).
int placeHolding(const QComboBox& box, const QString& folder);

}  // namespace velmora::platformui
