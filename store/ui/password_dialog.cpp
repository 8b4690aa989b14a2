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
  grid->addWidget(NoneLabel, 0, 1);
  grid->addWidget(new QLabel("New Password", PassPanel), 1, 0);
  NewPassword = new QLineEdit(PassPanel);
  NewPassword->setObjectName("NewPassword");
  NewPassword->setMaxLength(static_cast<int>(store::kMaxPasswordLength));
  NewPassword->installEventFilter(this);
  connect(NewPassword, &QLineEdit::textEdited, this, [this] { m_newPasswordRefused = false; });
  grid->addWidget(NewPassword, 1, 1);
  grid->addWidget(new QLabel("(maximum 8 chars - A-Z, 0-9 and spaces)", PassPanel), 2, 1);
}

void TGetPassword::FormCreate() {
  CurrentPassword = m_services.reloadPassword();
  if (CurrentPassword.isEmpty()) {
    OldPassword->hide();
    NoneLabel->show();
  }
}

bool TGetPassword::checkoldpassword() const {
  return OldPassword->isHidden() || OldPassword->text() == CurrentPassword;
}

void TGetPassword::showOldPasswordProblem() {
  platformui::InfoBox(OldPassword->text().isEmpty() ? "Previous password is required" : "Previous password is incorrect");
}

bool TGetPassword::NewPasswordExit() {
  const QString allowed = kPasswordCharacters;
  const QString typed = NewPassword->text();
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
  if (watched == NewPassword && event->type() == QEvent::FocusOut) NewPasswordExit();
  return QDialog::eventFilter(watched, event);
}

bool TGetPassword::storeCurrent(const QString& password) {
  const auto stored = m_services.storePassword(password);
  if (!stored) {
    platformui::ErrorBox(QString::fromStdString(stored.status().message()));
    return false;
  }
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
  const QString old = CurrentPassword;
  if (!checkoldpassword()) {
    showOldPasswordProblem();
    return;
  }
  if (old.trimmed().isEmpty()) {
    TAreYouSurePasswordForm sure(this);
    sure.adjustSize();
    platformui::CenterForm(sure);
    if (sure.exec() != QDialog::Accepted) return;
  }
  if (!storeCurrent(NewPassword->text())) return;
  if (old == CurrentPassword || ProcessPassword(old, CurrentPassword)) accept();
}

void TGetPassword::ClearButtonClick() {
  if (!checkoldpassword()) {
    showOldPasswordProblem();
    return;
  }
  const QString old = CurrentPassword;
  if (!storeCurrent(QString())) return;
  if (ProcessPassword(old, CurrentPassword)) accept();
}

bool TGetPassword::ProcessPassword(const QString& oldPassword, const QString& newPassword) {
  OkButton->setEnabled(false);
  CancelButton->setEnabled(false);
  ClearButton->setEnabled(false);
  PassPanel->hide();
  ProcessingLabel->show();
  ProgressBar1->setMaximum(m_services.countEntries());
  if (newPassword == oldPassword) return true;
  ProgressBar1->show();
  const base::Status walked = m_services.walk(oldPassword, newPassword, [this](int done) {
    ProgressBar1->setValue(done);
    QApplication::processEvents();
  });
  ProgressBar1->hide();
  if (!walked) {
    // The walk was undone: every entry is readable under the password now
    // stored. The dialog stays open on the failure and can be closed.
    platformui::ErrorBox(QString::fromStdString(walked.message()));
    CancelButton->setEnabled(true);
    return false;
  }
  platformui::InfoBox(newPassword.isEmpty() ? QString("Password cleared. No password now required.")
                                            : "Be sure to write down your new password: " + newPassword);
  return true;
}

void TGetPassword::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !CancelButton->isEnabled()) return;
  QDialog::keyPressEvent(event);
}

void TGetPassword::closeEvent(QCloseEvent* event) {
  if (!CancelButton->isEnabled()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace velmora::storeui
