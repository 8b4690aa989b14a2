#pragma once
#include <QDialog>
#include <QLineEdit>

namespace velmora::storeui {

// The start-up prompt of a protected diary. It stays open until the stored
// password is typed exactly (any number of tries) or the user cancels.
class TGetOpeningPassword : public QDialog {
  Q_OBJECT
 public:
  TGetOpeningPassword(QString storedPassword, QWidget* parent = nullptr);

  QLineEdit* Pass = nullptr;
  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString m_storedPassword;
};

// True when the diary may open: no password is stored, or the user typed it.
bool AskOpeningPassword(const QString& storedPassword);

}  // namespace velmora::storeui
