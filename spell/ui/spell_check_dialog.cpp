/*
 * Builds the Spell Check dialog at fixed pixel positions and runs the check. The constructor opens
 * the dictionaries, and the first show schedules FormActivate through a zero-delay timer.
 * checkNextWord then pulls words from the editor's NextWord until one is unknown, and each button
 * ends in another checkNextWord, so the scan only moves forward. When the text runs out, the
 * dialog hides, shows an info box and posts kCloseMessage to itself. event turns that message into
 * done, which, like the destructor, goes through FormClose, which acts only once.
 */
#include "spell/ui/spell_check_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "platform/base/cp1252.h"
#include "platform/widgets/message_boxes.h"
#include "richtext/widgets/wp_rich_text.h"
#include "spell/core/diary_dictionaries.h"
#include "spell/core/spell_tables.h"

namespace velmora::spellui {

namespace {

// Posted to the dialog once the user has been told the check is complete; the
// dialog closes when it is handled.
const QEvent::Type kCloseMessage = static_cast<QEvent::Type>(QEvent::User + 42);

// Dictionary words are held as Windows-1252 bytes; they reach the QString by way of UTF-8.
QString fromCp1252(const std::string& text) { return QString::fromStdString(base::cp1252ToUtf8(text)); }

QFont boldFont(const QFont& base) {
  QFont font = base;
  font.setBold(true);
  return font;
}

}  // namespace

TSpellCheckDialog::TSpellCheckDialog(const QString& programDir, QWidget* parent)
    : QDialog(parent), m_programDir(programDir) {
  setObjectName("SpellCheckDialog");
  setWindowTitle("Spell Check");
  QFont font("Arial");
  font.setPixelSize(11);
  setFont(font);
  setFixedSize(406, 210);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  createControls();
  createButtons();
  FormCreate();
}

TSpellCheckDialog::~TSpellCheckDialog() { FormClose(); }

void TSpellCheckDialog::createControls() {
  // Labels and edits share the width 190; only their position and text differ.
  auto label = [this](QLabel*& l, const char* name, const char* text, int x, int y) {
    l = new QLabel(text, this);
    l->setObjectName(name);
    l->setGeometry(x, y, 190, 16);
  };
  auto edit = [this](QLineEdit*& e, const char* name, const char* colour, int y) {
    e = new QLineEdit(this);
    e->setObjectName(name);
    e->setFont(boldFont(font()));
    e->setStyleSheet(QString("color: %1;").arg(colour));
    e->setGeometry(8, y, 190, 22);
  };
  label(Label1, "Label1", "Possible spelling error", 8, 8);
  edit(Word, "Word", "red", 25);
  label(Label2, "Label2", "Replace with", 8, 56);
  edit(ReplaceAs, "ReplaceAs", "blue", 73);
  label(Label3, "Label3", "Possible replacements", 208, 8);
  WordList = new QListWidget(this);
  WordList->setObjectName("WordList");
  WordList->setFont(boldFont(font()));
  WordList->setGeometry(208, 25, 190, 130);
  // A single click and a double click both copy the item into ReplaceAs.
  connect(WordList, &QListWidget::itemClicked, this, &TSpellCheckDialog::WordListDblClick);
  connect(WordList, &QListWidget::itemDoubleClicked, this, &TSpellCheckDialog::WordListDblClick);
  Label1->setBuddy(Word);
  Label2->setBuddy(ReplaceAs);
}

void TSpellCheckDialog::createButtons() {
  BevelPanel1 = new QFrame(this);
  BevelPanel1->setObjectName("BevelPanel1");
  BevelPanel1->setGeometry(0, 165, 406, 45);
  auto* line = new QFrame(BevelPanel1);  // the line on top of the panel
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(0, 0, 406, 2);
  auto button = [this](QPushButton*& b, const char* name, const char* caption, int x) {
    b = new QPushButton(caption, BevelPanel1);
    b->setObjectName(name);
    b->setGeometry(x, 10, 88, 26);
  };
  button(GetNextWordButton, "GetNextWordButton", "&Skip Word", 14);
  button(Replace, "Replace", "&Replace", 112);
  button(Addbutton, "Addbutton", "Add", 210);
  button(Cancel, "Cancel", "&Cancel", 308);
  connect(GetNextWordButton, &QPushButton::clicked, this, &TSpellCheckDialog::GetNextWordButtonClick);
  connect(Replace, &QPushButton::clicked, this, &TSpellCheckDialog::ReplaceClick);
  connect(Addbutton, &QPushButton::clicked, this, &TSpellCheckDialog::AddbuttonClick);
  connect(Cancel, &QPushButton::clicked, this, &TSpellCheckDialog::CancelClick);
}

void TSpellCheckDialog::FormCreate() {
  // openDiaryDictionaries returns the user dictionary's id, or -1 when that file can be neither
  // opened nor created; Add is usable only with an id.
  UserDictionaryId = spell::openDiaryDictionaries(RuvezSpell1, m_programDir.toStdString());
  Addbutton->setEnabled(UserDictionaryId != -1);
  // Resetting the flag here means the next show starts a fresh check.
  m_firstActivation = true;
}

// The check starts once the dialog stands on the screen, so the user sees it
// while the first word is looked for, and may see it hide again at once.
void TSpellCheckDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The zero-delay timer runs FormActivate after the show event has finished. If several shows
  // arrive before it fires, several calls are queued, and the guard in FormActivate lets only the
  // first one through.
  if (m_firstActivation) QTimer::singleShot(0, this, &TSpellCheckDialog::FormActivate);
}

void TSpellCheckDialog::FormActivate() {
  if (!m_firstActivation) return;
  m_firstActivation = false;
  // Keeps the dialog visible even when FormActivate is called other than from the show event.
  show();
  // Sends NextWord back to the start of the text.
  if (Editor) Editor->restartWordScan();
  checkNextWord();
}

// A word the dictionaries cannot spell (letters outside their alphabet) is
// passed over: they can neither know it nor offer anything for it.
void TSpellCheckDialog::checkNextWord() {
  QString word;
  // A word with no dictionary spelling (nullopt) or a correct one is passed over. An unknown word
  // refills the list, is selected in the editor and stops the loop. When NextWord returns empty,
  // word stays empty and the list keeps its previous items.
  while (Editor && !(word = Editor->NextWord()).isEmpty()) {
    const std::optional<std::string> spelling = spell::dictionarySpelling(richtext::toCodePoints(word));
    if (!spelling || RuvezSpell1.IsCorrect(*spelling)) continue;
    WordList->clear();
    for (const std::string& suggestion : RuvezSpell1.Suggest(*spelling)) WordList->addItem(fromCp1252(suggestion));
    Editor->SelectLastWord();
    break;
  }
  Word->setText(word);
  // The first suggestion prefills ReplaceAs only when a word was found, so items left from an
  // earlier word are not used at the end. Example: "Teh" gives the suggestions starting "The", so
  // ReplaceAs is "The"; with no suggestions it is the word itself.
  ReplaceAs->setText(WordList->count() > 0 && !word.isEmpty() ? WordList->item(0)->text() : Word->text());
  if (!word.isEmpty()) return;
  hide();
  // The box appears while the dialog is already hidden.
  platformui::InfoBox("Spell check complete");
  QApplication::postEvent(this, new QEvent(kCloseMessage));
}

void TSpellCheckDialog::GetNextWordButtonClick() { checkNextWord(); }

void TSpellCheckDialog::ReplaceClick() {
  // Inserting at the cursor replaces the word that SelectLastWord selected.
  if (Editor) Editor->insertAtCursor(ReplaceAs->text());
  checkNextWord();
  // Changed runs after the next word has been looked for, even when that search ended the check.
  if (Editor) Editor->Changed();
}

// What the user typed into Word is what goes into the dictionary.
void TSpellCheckDialog::AddbuttonClick() {
  // A word with letters the dictionary cannot hold is not added as a mangled one.
  const auto spelling = spell::dictionarySpelling(richtext::toCodePoints(Word->text()));
  // An empty Word, or one the dictionary cannot spell, adds nothing, but the check still moves on.
  // The text as the user edited it is what is added, not the word found.
  if (spelling && !spelling->empty()) RuvezSpell1.AddWord(*spelling, UserDictionaryId);
  checkNextWord();
}

void TSpellCheckDialog::WordListDblClick() {
  // currentItem is null when no item is current, and ReplaceAs is then left as it is.
  if (QListWidgetItem* item = WordList->currentItem()) ReplaceAs->setText(item->text());
}

void TSpellCheckDialog::CancelClick() { reject(); }

void TSpellCheckDialog::FormClose() {
  if (m_closed) return;
  m_closed = true;
  // A zero range removes the editor's marking of the last word.
  if (Editor) Editor->setMarkedRange(0, 0);
  // m_closed keeps done and the destructor from closing the dictionaries a second time.
  RuvezSpell1.CloseDictionaries();
}

bool TSpellCheckDialog::event(QEvent* event) {
  if (event->type() == kCloseMessage) {
    done(QDialog::Rejected);
    return true;
  }
  return QDialog::event(event);
}

void TSpellCheckDialog::done(int result) {
  // Cancel's reject and the posted close message both end here, so FormClose runs before the
  // dialog closes.
  FormClose();
  QDialog::done(result);
}

}  // namespace velmora::spellui
