#include "store/ui/opening_password.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/widgets/message_boxes.h"
#include "store/ui/password_field.h"

namespace velmora::storeui {

TGetOpeningPassword::TGetOpeningPassword(QString storedPassword, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_storedPassword(std::move(storedPassword)) {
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
  if (Pass->text() != m_storedPassword) {
    platformui::InfoBox("Sorry, that is the wrong password", this);  // over the prompt, which stays on top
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

bool AskOpeningPassword(const QString& storedPassword) {
  if (storedPassword.isEmpty()) return true;
  TGetOpeningPassword prompt(storedPassword);
  prompt.adjustSize();
  platformui::FitCaption(prompt);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    prompt.move((area.width() - prompt.width()) / 2, (area.height() - prompt.height()) / 2);
  }
  return prompt.exec() == QDialog::Accepted;
}

}  // namespace velmora::storeui
