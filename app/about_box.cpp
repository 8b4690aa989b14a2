/*
 * Builds and shows the about box. The constructor stacks a centred title, a line giving the
 * build's pointer width, a version line from VersionText and an OK button in one vertical layout.
 * showModal makes a box on the stack, sizes it to its contents, centres it and runs it until OK or
 * close.
 */
#include "app/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/widgets/message_boxes.h"

namespace velmora::app {

TSplashform::TSplashform(QWidget* parent) : QDialog(parent) {
  setObjectName("Splashform");
  setWindowTitle("About Velmora");
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel("Velmora!", this);
  QFont big("Times New Roman");
  big.setPixelSize(28);
  big.setBold(true);
  big.setItalic(true);
  title->setFont(big);
  title->setStyleSheet("color: purple;");
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  // sizeof(void*) is 8 on a 64-bit build, so this line follows the width the program was compiled
  // for, not the machine it runs on.
  auto* width = new QLabel(sizeof(void*) == 8 ? "64-bit version" : "32-bit version", this);
  width->setObjectName("WidthLabel");
  auto* version = new QLabel(QString("Version ") + VersionText, this);
  version->setObjectName("VersionLabel");
  for (auto* label : {width, version}) {
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

void TSplashform::showModal(QWidget* parent) {
  TSplashform box(parent);
  // Sizing first means the box has its laid-out size when it is centred.
  box.adjustSize();
  platformui::CenterForm(box);
  box.exec();
}

}  // namespace velmora::app
