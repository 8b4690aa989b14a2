#pragma once
#include <QLineEdit>
#include <QString>
#include <string>

namespace velmora::storeui {

// Makes a field a password field whose typed characters each show as "*",
// whatever mask character the desktop style would use.
void maskWithAsterisks(QLineEdit& field);

// The bytes a password of the strong protection stands for: its UTF-8 in
// Unicode normal form C, so a letter typed composed or decomposed gives the
// same password.
std::string strongPasswordBytes(const QString& typed);

}  // namespace velmora::storeui
