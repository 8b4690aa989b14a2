/*
 * Builds the "Find text from any entry" dialog: a labelled line edit above an OK and Cancel pair
 * aligned to the right. OK accepts the dialog and Cancel rejects it, so the caller tells the two
 * apart by the dialog's result and then reads the text from LookForText.
 */
#include "app/look_for_all.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::app {

TLookForAll::TLookForAll(QWidget* parent) : QDialog(parent) {
  setObjectName("LookForAll");
  setWindowTitle("Find text from any entry");
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("Text to look for", this);
  LookForText = new QLineEdit(this);
  LookForText->setObjectName("LookForText");
  LookForText->setMinimumWidth(260);
  label->setBuddy(LookForText);
  layout->addWidget(label);
  layout->addWidget(LookForText);
  auto* buttons = new QHBoxLayout;
  // The stretch pushes both buttons to the right edge of the row.
  buttons->addStretch(1);
  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  // As the default button, OK is what Enter in the edit presses.
  OKButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);  // Escape cancels as well
  CancelButton->setObjectName("CancelButton");
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  // Accept and reject end the dialog with different results, so this wiring is the only thing that
  // tells OK apart from Cancel.
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace velmora::app
