/*
 * Builds the start-up notice: three word-wrapped paragraphs, a check box and an Ok button, stacked
 * in a vertical layout at a fixed width. showModal creates one notice on the stack, sizes it to
 * its content, centres it on the primary screen, runs it and returns whether the check box was
 * ticked.
 */
#include "app/opening_message.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::app {

TShowOpeningMessage::TShowOpeningMessage(QWidget* parent) : QDialog(parent) {
  setObjectName("ShowOpeningMessage");
  setWindowTitle("Velmora!");
  auto* layout = new QVBoxLayout(this);
  const char* paragraphs[] = {
      "Velmora! is intended solely for your personal recreational use. Please do not rely on it "
      "for critical data storage.",
      "While Velmora! makes every attempt to keep the data safe, we cannot prevent data damage "
      "from such things as power failures, hard drive crashes, etc.",
      "Therefore, it is up to you to ensure that you make frequent backups of all files in the "
      "\\ENTRIES subdirectory, as well as the VM.INI file."};
  for (const char* text : paragraphs) {
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  DontShowAgain = new QCheckBox("Do not show this message again", this);
  layout->addWidget(DontShowAgain);
  auto* ok = new QPushButton("Ok", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // With the width fixed, word wrap decides the height, which adjustSize in showModal then
  // computes.
  setFixedWidth(420);
}

bool TShowOpeningMessage::showModal(QWidget* parent) {
  TShowOpeningMessage notice(parent);
  notice.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // The notice is centred on the primary screen's full area, not on the parent. Without a
    // primary screen it keeps the position Qt gives it.
    notice.move((area.width() - notice.width()) / 2, (area.height() - notice.height()) / 2);
  }
  notice.exec();
  // The box is read after exec while the notice still exists. How the notice was closed does not
  // matter, only the box.
  return notice.DontShowAgain->isChecked();
}

}  // namespace velmora::app
