#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

#include "platform/base/status.h"
#include "store/core/password_scramble.h"

namespace velmora::storeui {

// What the password dialog needs from the diary: the preferences file and the
// walk over the entry files.
struct PasswordServices {
  // Reads the preferences again and returns the password in force.
  std::function<QString()> reloadPassword;
  // Stores the password (scrambled) in the preferences and returns the value
  // read back from them; an error text when it cannot be written.
  std::function<base::Result<QString>(const QString&)> storePassword;
  // The number of entry files.
  std::function<int()> countEntries;
  // Re-enciphers every entry from the old password to the new one, calling
  // progress(done) after each file.
  std::function<base::Status(const QString& oldPassword, const QString& newPassword,
                             const std::function<void(int)>& progress)> walk;
};

// "Set Up Password": sets, changes or clears the diary password and converts
// every entry file to it.
class TGetPassword : public QDialog {
  Q_OBJECT
 public:
  TGetPassword(PasswordServices services, QWidget* parent = nullptr);

  QWidget* PassPanel = nullptr;
  QLineEdit* OldPassword = nullptr;
  QLineEdit* NewPassword = nullptr;
  QLabel* NoneLabel = nullptr;
  QLabel* ProcessingLabel = nullptr;
  QPushButton *OkButton = nullptr, *CancelButton = nullptr, *ClearButton = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

  QString CurrentPassword;

  void FormCreate();
  void OkButtonClick();
  void ClearButtonClick();
  // The character check of the new password; false when it refused the text
  // (message shown, field emptied, focus back in it).
  bool NewPasswordExit();
  bool checkoldpassword() const;
  // The walk; false when it failed (the failure was shown and the entries
  // are all readable under the password then stored).
  bool ProcessPassword(const QString& oldPassword, const QString& newPassword);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildPanel();
  void showOldPasswordProblem();
  bool storeCurrent(const QString& password);

  PasswordServices m_services;
  bool m_newPasswordRefused = false;  // the field is empty because the check refused its text
};

// Characters a password may hold.
inline constexpr const char* kPasswordCharacters = store::kPasswordAlphabet;

}  // namespace velmora::storeui
