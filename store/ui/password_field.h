#pragma once
#include <QLineEdit>

namespace velmora::storeui {

// Makes a field a password field whose typed characters each show as "*",
// whatever mask character the desktop style would use.
void maskWithAsterisks(QLineEdit& field);

}  // namespace velmora::storeui
