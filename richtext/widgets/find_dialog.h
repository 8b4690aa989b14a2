#pragma once
// The modeless find and replace dialog of an editor: search text, replacement,
// match case, whole word, direction; Find Next, Replace, Replace All.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QLabel;

namespace velmora::richtext {

class TWPRichText;

class FindReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FindReplaceDialog(TWPRichText* editor);
  // Shows the dialog as a find dialog or with the replace controls.
  void showFor(bool replace);

  // Controls, for tests and for the owner's settings.
  QLineEdit* findEdit() const { return m_find; }
  QLineEdit* replaceEdit() const { return m_replace; }
  QCheckBox* matchCaseBox() const { return m_matchCase; }
  QCheckBox* wholeWordBox() const { return m_wholeWord; }
  QRadioButton* downButton() const { return m_down; }
  QRadioButton* upButton() const { return m_up; }

  bool findNext();
  void replaceOne();
  int replaceAll();

 private:
  QString findText() const;
  TWPRichText* m_editor;
  QLineEdit* m_find;
  QLineEdit* m_replace;
  QLabel* m_replaceLabel;
  QCheckBox* m_matchCase;
  QCheckBox* m_wholeWord;
  QRadioButton* m_up;
  QRadioButton* m_down;
  QPushButton* m_replaceButton;
  QPushButton* m_replaceAllButton;
  QLabel* m_status;
};

}  // namespace velmora::richtext
