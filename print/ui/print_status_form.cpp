/*
 * Prints the days once, after the window is first shown, and reports each day in the label.
 * FormActivate hands the target, the stored days and the two hidden editors to the merged or
 * separate printer; afterDay, wired into the days by the constructor, pumps events after each day
 * so Cancel and Escape are handled between days. CancelButtonClick reads m_running: during the run
 * it only sets m_cancelled, which stops the run and makes FormActivate reject; afterwards it
 * closes the window.
 */
#include "print/ui/print_status_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/widgets/message_boxes.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::printui {

// Customizing the hints down to a title bar asks for no system close button, leaving the button
// and Escape as the ways out.
TPrintStatusForm::TPrintStatusForm(PrintTarget& target, PrintDays days, bool merged, QString shortDateFormat,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_target(target),
      m_days(std::move(days)),
      m_merged(merged),
      m_shortDateFormat(std::move(shortDateFormat)) {
  setObjectName("PrintStatusForm");
  setWindowTitle("Print Status");
  auto* layout = new QVBoxLayout(this);
  printerstatus = new QLabel("Printing", this);
  printerstatus->setObjectName("printerstatus");
  printerstatus->setMinimumWidth(260);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  layout->addWidget(printerstatus);
  layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  // The hidden editors the entries are laid out in.
  WPRichTextAllPurpose = new richtext::TWPRichText(this);
  WPRichTextAllPurpose->hide();
  WPRichTextLoader = new richtext::TWPRichText(this);
  WPRichTextLoader->hide();
  // Overwrites any afterDay the caller passed, so every day reaches the label and the cancel flag.
  m_days.afterDay = [this](QDate day) { return afterDay(day); };
}

void TPrintStatusForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!m_started) {
    m_started = true;
    // The zero timer lets the loop of exec() paint the window before the blocking run; m_started
    // keeps a second show from printing again.
    QTimer::singleShot(0, this, [this] { FormActivate(); });  // printing starts once the window is up
  }
}

void TPrintStatusForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    CancelButtonClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TPrintStatusForm::afterDay(QDate day) {
  printerstatus->setText("Printed " + day.toString(m_shortDateFormat));
  QApplication::processEvents();  // repaints, and lets Cancel be pressed
  return !m_cancelled;
}

void TPrintStatusForm::FormActivate() {
  m_running = true;
  const PrintOutcome outcome = m_merged ? PrintEntriesMerged(m_target, *WPRichTextAllPurpose, *WPRichTextLoader, m_days)
                                        : PrintEntriesSeperate(m_target, *WPRichTextAllPurpose, m_days);
  m_running = false;
  if (m_cancelled) {
    reject();  // the Cancel pressed during the run closes the window now
    return;
  }
  if (outcome == PrintOutcome::Failed && !m_merged) {
    platformui::ErrorBox("The entries could not be printed: the printer failed.");
  } else if (outcome == PrintOutcome::Failed) {
    QApplication::beep();
    printerstatus->setText("Error - too many pages");
    return;  // the button keeps "Cancel" and closes the window
  }
  printerstatus->setText("Completed");
  CancelButton->setText("OK");
}

void TPrintStatusForm::CancelButtonClick() {
  if (!m_running) {
    // Accepts only after a completed run; a click before the run, after a cancel or after a merged
    // failure rejects.
    CancelButton->text() == "OK" && !m_cancelled ? accept() : reject();
    return;
  }
  m_cancelled = true;
  CancelButton->setText("OK");
  printerstatus->setText("Cancelled");
}

}  // namespace velmora::printui
