#pragma once
// "Spell Check": walks the editor's text word by word from the beginning,
// stops at each word no dictionary knows, marks it in the editor and offers
// replacements; the user skips it, replaces it or adds it to the user
// dictionary. The dictionaries are the program folder's "velmora.dct" and
// "velmorau.dct" (created on first use).

#include <QDialog>
#include <QString>
#include <cstdint>

#include "spell/core/ruvez_spell.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora::richtext {
class TWPRichText;
}

namespace velmora::spellui {

class TSpellCheckDialog : public QDialog {
  Q_OBJECT
 public:
  // Opens the dictionaries at once (FormCreate); programDir ends in '/'.
  explicit TSpellCheckDialog(const QString& programDir, QWidget* parent = nullptr);
  ~TSpellCheckDialog() override;

  // The editor to check; set before the dialog is shown.
  richtext::TWPRichText* Editor = nullptr;

  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  QLineEdit* Word = nullptr;       // the word found misspelled; the user may edit it
  QLineEdit* ReplaceAs = nullptr;  // the replacement
  QListWidget* WordList = nullptr;
  QFrame* BevelPanel1 = nullptr;
  QPushButton *GetNextWordButton = nullptr, *Replace = nullptr, *Addbutton = nullptr, *Cancel = nullptr;
  spell::TRuvezSpell RuvezSpell1;
  int16_t UserDictionaryId = -1;

  void FormCreate();
  // First activation only: restarts the word scan and checks the first word.
  void FormActivate();
  void GetNextWordButtonClick();
  void ReplaceClick();
  void AddbuttonClick();
  void WordListDblClick();
  void CancelClick();
  // Removes the editor's marking and closes the dictionaries; runs once, on
  // whichever way the dialog ends.
  void FormClose();
  // Finds the next misspelled word and shows it; at the end of the text hides
  // the dialog, says "Spell check complete" and closes.
  void checkNextWord();

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void done(int result) override;

 private:
  void createControls();
  void createButtons();

  QString m_programDir;
  bool m_firstActivation = true;
  bool m_closed = false;
};

}  // namespace velmora::spellui
