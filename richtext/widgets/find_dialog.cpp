/*
 * Builds a modeless find and replace dialog that belongs to one TWPRichText editor and passes each
 * search to that editor. The constructor lays out the text fields, the case and whole-word boxes,
 * the direction buttons and the action buttons, then connects the buttons to findNext, replaceOne,
 * replaceAll and hide. showFor switches between find and replace mode by showing or hiding the
 * replace controls. Every action reads the options at the moment it runs, so nothing is cached
 * between calls, and the status label reports a failed search or the replacement count.
 */
#include "richtext/widgets/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

// The editor is the Qt parent, so the dialog is deleted with the editor; being non-modal, it lets
// the user keep editing while it stays open.
FindReplaceDialog::FindReplaceDialog(TWPRichText* editor) : QDialog(editor), m_editor(editor) {
  setModal(false);
  m_find = new QLineEdit(this);
  m_replace = new QLineEdit(this);
  m_replaceLabel = new QLabel(tr("Replace with:"), this);
  m_matchCase = new QCheckBox(tr("Match case"), this);
  m_wholeWord = new QCheckBox(tr("Whole word only"), this);
  auto* direction = new QGroupBox(tr("Direction"), this);
  m_up = new QRadioButton(tr("Up"), direction);
  m_down = new QRadioButton(tr("Down"), direction);
  // Down is the starting direction; its checked state is what findNext passes to the editor as the
  // direction argument.
  m_down->setChecked(true);
  auto* dirLayout = new QHBoxLayout(direction);
  dirLayout->addWidget(m_up);
  dirLayout->addWidget(m_down);
  auto* findButton = new QPushButton(tr("Find Next"), this);
  // As the default button, Find Next is triggered by Enter while the find field has focus.
  findButton->setDefault(true);
  m_replaceButton = new QPushButton(tr("Replace"), this);
  m_replaceAllButton = new QPushButton(tr("Replace All"), this);
  auto* closeButton = new QPushButton(tr("Cancel"), this);
  m_status = new QLabel(this);

  // The grid has no parent of its own; it is owned by the top-level layout once it is added there.
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Find what:"), this), 0, 0);
  grid->addWidget(m_find, 0, 1);
  grid->addWidget(m_replaceLabel, 1, 0);
  grid->addWidget(m_replace, 1, 1);
  grid->addWidget(m_matchCase, 2, 0, 1, 2);
  grid->addWidget(m_wholeWord, 3, 0, 1, 2);
  grid->addWidget(direction, 4, 0, 1, 2);
  grid->addWidget(m_status, 5, 0, 1, 2);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {findButton, m_replaceButton, m_replaceAllButton, closeButton}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  connect(findButton, &QPushButton::clicked, this, [this] { findNext(); });
  connect(m_replaceButton, &QPushButton::clicked, this, [this] { replaceOne(); });
  connect(m_replaceAllButton, &QPushButton::clicked, this, [this] { replaceAll(); });
  // Cancel only hides the dialog, so the fields and options keep their values for the next
  // showFor.
  connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
}

void FindReplaceDialog::showFor(bool replace) {
  setWindowTitle(replace ? tr("Replace") : tr("Find"));
  for (QWidget* w : {static_cast<QWidget*>(m_replace), static_cast<QWidget*>(m_replaceLabel),
                     static_cast<QWidget*>(m_replaceButton), static_cast<QWidget*>(m_replaceAllButton)})
    w->setVisible(replace);
  // Clears a message left over from the previous time the dialog was open.
  m_status->clear();
  show();
  raise();
  activateWindow();
  m_find->setFocus();
}

QString FindReplaceDialog::findText() const { return m_find->text(); }

bool FindReplaceDialog::findNext() {
  const bool found =
      m_editor->findNext(findText(), m_down->isChecked(), m_matchCase->isChecked(), m_wholeWord->isChecked());
  m_status->setText(found ? QString() : tr("The text was not found."));
  return found;
}

// Replaces the current match (when the selection is one) and finds the next.
void FindReplaceDialog::replaceOne() {
  const QString text = findText();
  bool isMatch = false;
  if (m_editor->HasSelection()) {
    // The selection is a match when searching from its start finds exactly it.
    const int start = m_editor->selStart(), length = m_editor->HasSelection();
    // Collapsing the selection to its start and searching downward finds exactly the selection
    // only when it is a match: with "xabc" selected at 3 (length 4) and "abc" sought, the search
    // stops at 4, so the check fails and the old selection is restored.
    m_editor->SetSelection(start, 0);
    isMatch = m_editor->findNext(text, true, m_matchCase->isChecked(), m_wholeWord->isChecked()) &&
              m_editor->selStart() == start && m_editor->HasSelection() == length;
    if (!isMatch) m_editor->SetSelection(start, length);
  }
  if (isMatch) {
    m_editor->ReplaceSelection(m_replace->text());
    return;
  }
  // Without a matching selection, a click only searches: one click selects a match and the next
  // one replaces it.
  findNext();
}

int FindReplaceDialog::replaceAll() {
  const int n = m_editor->replaceAll(findText(), m_replace->text(), m_matchCase->isChecked(), m_wholeWord->isChecked());
  // The %n form with n lets the translation choose the plural.
  m_status->setText(tr("%n replacement(s).", nullptr, n));
  return n;
}

}  // namespace velmora::richtext
