/*
 * Runs the Set Up Password dialog: it checks the old password, validates the new one and moves
 * every entry file to the new password and protection through the PasswordServices callbacks. The
 * Compatible box picks between the old cipher (ProcessPassword: store the password, then walk the
 * entries) and a protection change (processProtection, which also covers any diary that is already
 * strong). runWalk shows progress and disables the buttons; after it starts, only a failure
 * re-enables Cancel, and close and Escape are ignored while Cancel is disabled. CurrentPassword
 * mirrors the stored password and is reloaded after each change.
 */
#include "store/ui/password_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/widgets/message_boxes.h"
#include "store/ui/password_field.h"
#include "store/ui/password_warnings.h"

namespace velmora::storeui {

TGetPassword::TGetPassword(PasswordServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_services(std::move(services)) {
  setObjectName("GetPassword");
  setWindowTitle("Set Up Password");
  auto* layout = new QVBoxLayout(this);
  ProcessingLabel = new QLabel("Processing new password:", this);
  ProcessingLabel->hide();
  layout->addWidget(ProcessingLabel);
  buildPanel();
  layout->addWidget(PassPanel);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->hide();
  layout->addWidget(ProgressBar1);
  auto* buttons = new QHBoxLayout;
  OkButton = new QPushButton("OK", this);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  ClearButton = new QPushButton("Clear (no password)", this);
  ClearButton->setObjectName("ClearButton");
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(ClearButton);
  layout->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, &TGetPassword::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(ClearButton, &QPushButton::clicked, this, &TGetPassword::ClearButtonClick);
  // FormCreate runs last because it reads the panel's widgets and the box built above.
  FormCreate();
}

void TGetPassword::buildPanel() {
  PassPanel = new QWidget(this);
  PassPanel->setObjectName("PassPanel");
  auto* grid = new QGridLayout(PassPanel);
  grid->addWidget(new QLabel("Old Password", PassPanel), 0, 0);
  OldPassword = new QLineEdit(PassPanel);
  OldPassword->setObjectName("OldPassword");
  maskWithAsterisks(*OldPassword);
  OldPassword->setMaxLength(static_cast<int>(store::kMaxPasswordLength));
  NoneLabel = new QLabel("(none)", PassPanel);
  NoneLabel->hide();
  grid->addWidget(OldPassword, 0, 1);
  // The label shares the old field's grid cell; only one of the two is shown.
  grid->addWidget(NoneLabel, 0, 1);
  grid->addWidget(new QLabel("New Password", PassPanel), 1, 0);
  NewPassword = new QLineEdit(PassPanel);
  NewPassword->setObjectName("NewPassword");
  NewPassword->setMaxLength(static_cast<int>(store::kMaxPasswordLength));
  // The filter runs the character check whenever the field loses focus.
  NewPassword->installEventFilter(this);
  // Only user typing emits textEdited, so typing lifts the refusal flag and an empty field becomes
  // a request to clear again.
  connect(NewPassword, &QLineEdit::textEdited, this, [this] { m_newPasswordRefused = false; });
  grid->addWidget(NewPassword, 1, 1);
  LimitsLabel = new QLabel("(maximum 8 chars - A-Z, 0-9 and spaces)", PassPanel);
  grid->addWidget(LimitsLabel, 2, 1);
  buildProtectionChoice(grid);
}

void TGetPassword::buildProtectionChoice(QGridLayout* grid) {
  CompatibleBox = new QCheckBox(kCompatibleCaption, PassPanel);
  CompatibleBox->setObjectName("CompatibleBox");
  grid->addWidget(CompatibleBox, 3, 0, 1, 2);
  WeakWarning = new QLabel(kWeakProtectionWarning, PassPanel);
  WeakWarning->setObjectName("WeakWarning");
  WeakWarning->setWordWrap(true);
  grid->addWidget(WeakWarning, 4, 0, 1, 2);
  connect(CompatibleBox, &QCheckBox::toggled, this, &TGetPassword::compatibleToggled);
  compatibleToggled(false);
}

// The old cipher's limits on the new password hold only where it is used.
void TGetPassword::compatibleToggled(bool compatible) {
  WeakWarning->setVisible(compatible);
  LimitsLabel->setVisible(compatible);
  // 32767 is QLineEdit's default maximum length, so unticked there is in effect no limit.
  NewPassword->setMaxLength(compatible ? static_cast<int>(store::kMaxPasswordLength) : 32767);
  // A strong diary's old password was never bound by the old cipher's limit, so its field stays
  // unlimited.
  OldPassword->setMaxLength(compatible && currentProtection() != store::Protection::Strong
                                ? static_cast<int>(store::kMaxPasswordLength)
                                : 32767);
}

store::Protection TGetPassword::currentProtection() const {
  if (m_services.protection) return m_services.protection();
  // Without a protection callback the stored password decides: empty gives None, anything else
  // gives OldCipher.
  return CurrentPassword.isEmpty() ? store::Protection::None : store::Protection::OldCipher;
}

bool TGetPassword::usesProtectionChange() const {
  // A ticked box on an old-cipher or unprotected diary takes the old walk; every other case
  // changes protection, so a strong diary is never walked by the old cipher.
  return !CompatibleBox->isChecked() || currentProtection() == store::Protection::Strong;
}

void TGetPassword::FormCreate() {
  CurrentPassword = m_services.reloadPassword();
  if (currentProtection() == store::Protection::None) {
    OldPassword->hide();
    NoneLabel->show();
  }
  compatibleToggled(CompatibleBox->isChecked());
}

bool TGetPassword::checkoldpassword() const {
  // A hidden field means the diary has no password, so there is nothing to check.
  if (OldPassword->isHidden()) return true;
  if (currentProtection() != store::Protection::Strong) return OldPassword->text() == CurrentPassword;
  // An empty entry is refused before any key derivation.
  if (OldPassword->text().isEmpty()) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);  // deriving the key takes about half a second
  const bool opens = m_services.checkStrongPassword(OldPassword->text()).isOk();
  QApplication::restoreOverrideCursor();
  return opens;
}

void TGetPassword::showOldPasswordProblem() {
  platformui::InfoBox(OldPassword->text().isEmpty() ? "Previous password is required"
                                                    : "Previous password is incorrect");
}

bool TGetPassword::NewPasswordExit() {
  if (!CompatibleBox->isChecked()) return true;  // the strong protection takes any text
  const QString allowed = kPasswordCharacters;
  const QString typed = NewPassword->text();
  // An empty text passes, since all_of holds on no characters.
  if (std::all_of(typed.begin(), typed.end(), [&](QChar c) { return allowed.contains(c); })) return true;
  // Emptied before the message box takes the focus, so the focus change it
  // causes finds nothing more to refuse. The field emptied here is no request
  // to clear the password: OK ignores it until the user types again.
  NewPassword->clear();
  m_newPasswordRefused = true;
  QApplication::beep();
  platformui::InfoBox("Valid password characters are A-Z, 0-9 and spaces");
  NewPassword->setFocus();
  return false;
}

bool TGetPassword::eventFilter(QObject* watched, QEvent* event) {
  // The return value is ignored: a refusal has already emptied the field and taken the focus back.
  if (watched == NewPassword && event->type() == QEvent::FocusOut) NewPasswordExit();
  return QDialog::eventFilter(watched, event);
}

bool TGetPassword::storeCurrent(const QString& password) {
  const auto stored = m_services.storePassword(password);
  if (!stored) {
    platformui::ErrorBox(QString::fromStdString(stored.status().message()));
    return false;
  }
  // Keeps the value read back, not the one typed, so later comparisons use what the preferences
  // really hold.
  CurrentPassword = *stored;
  return true;
}

void TGetPassword::OkButtonClick() {
  // Enter in the field confirms before the field has lost the focus.
  if (!NewPasswordExit()) return;
  if (NewPassword->text().isEmpty()) {
    // Only a field the user left empty clears the password.
    if (m_newPasswordRefused) {
      NewPassword->setFocus();
      return;
    }
    ClearButtonClick();
    return;
  }
  // Saved before the checks and the store, because storeCurrent overwrites CurrentPassword and the
  // walk needs both passwords.
  const QString old = CurrentPassword;
  if (!checkoldpassword()) {
    showOldPasswordProblem();
    return;
  }
  // Setting a first password, or replacing a blank one, on a diary that is not strong asks for
  // confirmation first; declining changes nothing.
  if (currentProtection() != store::Protection::Strong && old.trimmed().isEmpty()) {
    TAreYouSurePasswordForm sure(this);
    sure.adjustSize();
    platformui::CenterForm(sure);
    if (sure.exec() != QDialog::Accepted) return;
  }
  if (usesProtectionChange()) {
    if (processProtection(NewPassword->text(), !CompatibleBox->isChecked())) accept();
    return;
  }
  if (!storeCurrent(NewPassword->text())) return;
  // An unchanged password skips the walk and closes the dialog at once.
  if (old == CurrentPassword || ProcessPassword(old, CurrentPassword)) accept();
}

void TGetPassword::ClearButtonClick() {
  if (!checkoldpassword()) {
    showOldPasswordProblem();
    return;
  }
  // Clearing a strong diary goes through changeProtection with an empty password, not through
  // storeCurrent.
  if (currentProtection() == store::Protection::Strong) {
    if (processProtection(QString(), false)) accept();
    return;
  }
  const QString old = CurrentPassword;
  if (!storeCurrent(QString())) return;
  // For an unprotected diary old and new are both empty, so ProcessPassword walks nothing.
  if (ProcessPassword(old, CurrentPassword)) accept();
}

bool TGetPassword::ProcessPassword(const QString& oldPassword, const QString& newPassword) {
  // An empty walk still disables the buttons and shows the processing label, but shows no progress
  // bar and no message.
  if (newPassword == oldPassword) {
    runWalk(newPassword, {});
    return true;
  }
  return runWalk(newPassword, [&](const std::function<void(int)>& progress) {
    return m_services.walk(oldPassword, newPassword, progress);
  });
}

bool TGetPassword::processProtection(const QString& newPassword, bool strong) {
  // The old cipher's password is known; a strong diary's is the one just checked.
  const QString oldPassword = currentProtection() == store::Protection::Strong ? OldPassword->text() : CurrentPassword;
  const bool changed = runWalk(newPassword, [&](const std::function<void(int)>& progress) {
    return m_services.changeProtection(oldPassword, newPassword, strong, progress);
  });
  // Reloaded whether or not the change succeeded, so CurrentPassword follows whatever the
  // preferences now hold.
  CurrentPassword = m_services.reloadPassword();
  return changed;
}

// Runs a walk (none when empty) with the buttons disabled and the progress
// bar showing, then tells the outcome.
bool TGetPassword::runWalk(const QString& newPassword,
                           const std::function<base::Status(const std::function<void(int)>&)>& walk) {
  OkButton->setEnabled(false);
  CancelButton->setEnabled(false);
  ClearButton->setEnabled(false);
  PassPanel->hide();
  ProcessingLabel->show();
  // Set before the empty-walk return, so the bar's values count entry files done out of the total.
  ProgressBar1->setMaximum(m_services.countEntries());
  if (!walk) return true;
  ProgressBar1->show();
  const base::Status walked = walk([this](int done) {
    ProgressBar1->setValue(done);
    // Processing events lets the bar repaint during the walk; close and Escape are ignored
    // meanwhile because Cancel is disabled.
    QApplication::processEvents();
  });
  ProgressBar1->hide();
  if (!walked.isOk()) {
    // The walk was undone (or is completed at the next start): every entry is
    // readable under the protection now stored. The dialog stays open on the
    // failure and can be closed.
    platformui::ErrorBox(QString::fromStdString(walked.message()));
    // Only Cancel is re-enabled; OK and Clear stay off, so no second walk can start from this
    // dialog.
    CancelButton->setEnabled(true);
    return false;
  }
  platformui::InfoBox(newPassword.isEmpty() ? QString("Password cleared. No password now required.")
                                            : "Be sure to write down your new password: " + newPassword);
  return true;
}

void TGetPassword::keyPressEvent(QKeyEvent* event) {
  // Escape is ignored only while a walk has Cancel disabled.
  if (event->key() == Qt::Key_Escape && !CancelButton->isEnabled()) return;
  QDialog::keyPressEvent(event);
}

void TGetPassword::closeEvent(QCloseEvent* event) {
  if (!CancelButton->isEnabled()) {
    // Closing the window is refused while Cancel is disabled.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace velmora::storeui
