#pragma once
#include <QDialog>

namespace velmora::storeui {

// "Warning!": asks for backups before the entry files are converted.
class TWarningScreen : public QDialog {
  Q_OBJECT
 public:
  explicit TWarningScreen(QWidget* parent = nullptr);
};

// "Password Protection": shown before a first password enciphers the diary.
class TAreYouSurePasswordForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAreYouSurePasswordForm(QWidget* parent = nullptr);
};

}  // namespace velmora::storeui
