#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

#include "platform/base/status.h"
#include "store/core/entry_scheme.h"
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
                             const std::function<void(int)>& progress)>
      walk;
  // The protection the entries have now; without it, the old cipher when
  // reloadPassword gives a password, else none.
  std::function<store::Protection()> protection;
  // A strong diary: Ok when typed opens its key, Refused when it does not.
  std::function<base::Status(const QString& typed)> checkStrongPassword;
  // Moves the entries to the strong protection under newPassword (strong
  // true) or to the old cipher under it (none when empty), from the
  // protection they have, opened with oldPassword.
  std::function<base::Status(const QString& oldPassword, const QString& newPassword, bool strong,
                             const std::function<void(int)>& progress)>
      changeProtection;
};

inline constexpr char kCompatibleCaption[] = "Compatible with older versions (weak protection)";
inline constexpr char kWeakProtectionWarning[] =
    "The old protection only keeps the entries from a casual look: anyone who has the files can read them "
    "within seconds, whatever the password, and a wrong password or a changed file goes unnoticed. Choose it "
    "only if an older version of Velmora! must open this diary.";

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
  // Unticked (the default), a new password protects the entries strongly.
  QCheckBox* CompatibleBox = nullptr;
  QLabel* WeakWarning = nullptr;
  QLabel* LimitsLabel = nullptr;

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
  void buildProtectionChoice(QGridLayout* grid);
  void compatibleToggled(bool compatible);
  store::Protection currentProtection() const;
  // The move to the new password in the chosen protection, unless it is the
  // old cipher's own walk (ProcessPassword).
  bool usesProtectionChange() const;
  bool processProtection(const QString& newPassword, bool strong);
  bool runWalk(const QString& newPassword, const std::function<base::Status(const std::function<void(int)>&)>& walk);
  void showOldPasswordProblem();
  bool storeCurrent(const QString& password);

  PasswordServices m_services;
  bool m_newPasswordRefused = false;  // the field is empty because the check refused its text
};

// Characters a password may hold.
inline constexpr const char* kPasswordCharacters = store::kPasswordAlphabet;

}  // namespace velmora::storeui
