/*
 * Builds two modal confirmation dialogs from shared helpers. Each stacks word-wrapped paragraphs
 * in a vertical layout, then adds an accept button with caller-given text and a Cancel button.
 * These are wired to accept and reject, so the dialog's result tells which one was pressed. Both
 * dialogs end with the same no-recovery paragraph and fix their width, so the wrapped text sets
 * the height.
 */
#include "store/ui/password_warnings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::storeui {
namespace {

// Shared by both dialogs so the no-recovery wording stays identical in each.
constexpr const char* kNoRecovery =
    "If your password is lost or forgotten, we cannot help you recover your diary entries or the password.";

QLabel* paragraph(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  // Word wrap lets the long texts break within the fixed dialog width instead of forcing the
  // dialog wider.
  label->setWordWrap(true);
  return label;
}

void addButtons(QDialog* dialog, QVBoxLayout* layout, const char* okText) {
  auto* buttons = new QDialogButtonBox(dialog);
  auto* ok = buttons->addButton(okText, QDialogButtonBox::AcceptRole);
  // The object names make the buttons findable by name, independent of their visible text.
  ok->setObjectName("OkButton");
  // As the default button, the accept button is the one Enter presses.
  ok->setDefault(true);
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("CancelButton");
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace

TWarningScreen::TWarningScreen(QWidget* parent) : QDialog(parent) {
  setObjectName("WarningScreen");
  setWindowTitle("Warning!");
  auto* layout = new QVBoxLayout(this);
  // The paragraphs appear top to bottom in this list order, with the no-recovery warning last.
  for (const char* text :
       {"There is a slight chance that things beyond our control could cause damage to your datafiles "
        "during this operation (i.e. damaged hard drive, power surge, power loss, not enough disk space, etc).",
        "Please verify that you have made backups of the following files before continuing:",
        "1.   VM.INI   (found in the main Velmora! directory)",
        "2.  All files with the .VME extension, in the \\Entries subdirectory (these are your Velmora entries)",
        "Copying them to another directory, or to a floppy disk or other removable media is recommended. "
        "Should datafile damage occur, you can then simply copy these files back into their original directories.",
        kNoRecovery}) {
    layout->addWidget(paragraph(this, text));
  }
  addButtons(this, layout, "Ok");
  setFixedWidth(460);
}

TAreYouSurePasswordForm::TAreYouSurePasswordForm(QWidget* parent) : QDialog(parent) {
  setObjectName("AreYouSurePasswordForm");
  setWindowTitle("Password Protection");
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("WARNING", this);
  QFont bold = heading->font();
  bold.setBold(true);
  // The heading keeps the label's own font family and grows four points above its inherited size.
  bold.setPointSize(bold.pointSize() + 4);
  heading->setFont(bold);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  layout->addWidget(paragraph(this,
                              "By using a password you will be encrypting the diary entries so that they cannot be "
                              "read by anyone else.\n\nPLEASE BE VERY SURE TO WRITE DOWN THE PASSWORD AND KEEP IT IN "
                              "A SAFE PLACE."));
  layout->addWidget(paragraph(this, kNoRecovery));
  addButtons(this, layout, "OK");
  setFixedWidth(420);
}

}  // namespace velmora::storeui
