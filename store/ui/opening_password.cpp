/*
 * Builds the start-up password prompt and runs it modally until a password check succeeds or the
 * user cancels. Each constructor reduces to a PasswordCheck. The plain-password form compares the
 * typed text with the stored one; the scheme form unlocks the diary and keeps the resulting
 * EntryScheme in a variable captured by reference. OK runs the check, and a refusal shows a
 * message and leaves the dialog open for another try.
 */
#include "store/ui/opening_password.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/base/cp1252.h"
#include "platform/widgets/message_boxes.h"
#include "store/ui/password_field.h"

namespace velmora::storeui {

TGetOpeningPassword::TGetOpeningPassword(QString storedPassword, QWidget* parent)
    : TGetOpeningPassword(
          [stored = std::move(storedPassword)](const QString& typed) {
            // The Refused code, not the empty message, is what makes OK show the wrong-password
            // box.
            return typed == stored ? base::Status::ok() : base::Status::refused("");
          },
          parent) {}

TGetOpeningPassword::TGetOpeningPassword(PasswordCheck check, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_check(std::move(check)) {
  setObjectName("GetOpeningPassword");
  setWindowTitle("Velmora! - Password Required");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Please enter your password and press OK", this));
  Pass = new QLineEdit(this);
  Pass->setObjectName("Pass");
  maskWithAsterisks(*Pass);
  layout->addWidget(Pass);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("BitBtn1");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("BitBtn2");
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &TGetOpeningPassword::BitBtn1Click);
  connect(cancel, &QPushButton::clicked, this, &TGetOpeningPassword::BitBtn2Click);
}

void TGetOpeningPassword::BitBtn1Click() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);  // a strong key takes about half a second to derive
  // The check runs on the GUI thread, and the cursor is restored before any message box appears.
  const base::Status checked = m_check(Pass->text());
  QGuiApplication::restoreOverrideCursor();
  if (!checked.isOk()) {
    // Over the prompt, which stays on top.
    if (checked.code() == base::ErrorCode::Refused) {
      platformui::InfoBox("Sorry, that is the wrong password", this);
    } else {
      platformui::ErrorBox(QString::fromStdString(checked.message()));
    }
    // Selecting the whole text lets the next try overwrite the wrong one.
    Pass->selectAll();
    Pass->setFocus();
    return;
  }
  accept();
}

void TGetOpeningPassword::BitBtn2Click() { reject(); }

void TGetOpeningPassword::keyPressEvent(QKeyEvent* event) {
  // Escape does not cancel the prompt: only the Cancel button ends the program.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

namespace {

bool showPrompt(TGetOpeningPassword& prompt) {
  prompt.adjustSize();
  platformui::fitCaption(prompt);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Centres on the primary screen's full geometry; without a primary screen the prompt keeps its
    // default position.
    prompt.move((area.width() - prompt.width()) / 2, (area.height() - prompt.height()) / 2);
  }
  return prompt.exec() == QDialog::Accepted;
}

}  // namespace

bool askOpeningPassword(const QString& storedPassword) {
  // No stored password means no prompt at all.
  if (storedPassword.isEmpty()) return true;
  TGetOpeningPassword prompt(storedPassword);
  return showPrompt(prompt);
}

std::optional<store::EntryScheme> askOpeningPassword(const store::StoredProtection& stored) {
  if (!store::needsPassword(stored)) return store::EntryScheme();
  std::optional<store::EntryScheme> opened;
  // The lambda writes opened only on success, so after an accepted prompt opened holds the scheme
  // of the last, successful try.
  TGetOpeningPassword prompt([&](const QString& typed) {
    // The old cipher's password is code page 1252 text; the strong one is Unicode.
    const std::string bytes = stored.protection == store::Protection::Strong ? strongPasswordBytes(typed)
                                                                             : base::utf8ToCp1252(typed.toStdString());
    auto scheme = store::unlockDiary(stored, bytes);
    // A wrong password or a damaged key file returns its status, so the prompt shows it and stays
    // open.
    if (!scheme) return scheme.status();
    opened = std::move(*scheme);
    return base::Status::ok();
  });
  if (!showPrompt(prompt)) return std::nullopt;
  return opened;
}

}  // namespace velmora::storeui
