#pragma once
#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <optional>

#include "platform/base/status.h"
#include "store/core/diary_protection.h"

namespace velmora::storeui {

// The start-up prompt of a protected diary. It stays open until the password
// is typed exactly (any number of tries) or the user cancels.
class TGetOpeningPassword : public QDialog {
  Q_OBJECT
 public:
  // Ok when the typed text opens the diary; Refused for a wrong password,
  // any other error (a damaged key file) is shown as it is.
  using PasswordCheck = std::function<base::Status(const QString& typed)>;

  TGetOpeningPassword(QString storedPassword, QWidget* parent = nullptr);
  TGetOpeningPassword(PasswordCheck check, QWidget* parent = nullptr);

  QLineEdit* Pass = nullptr;
  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PasswordCheck m_check;
};

// True when the diary may open: no password is stored, or the user typed it.
bool askOpeningPassword(const QString& storedPassword);

// The scheme that reads the diary's entries: at once when it has no password,
// else once the user typed it; nullopt when the user cancelled.
std::optional<store::EntryScheme> askOpeningPassword(const store::StoredProtection& stored);

}  // namespace velmora::storeui
