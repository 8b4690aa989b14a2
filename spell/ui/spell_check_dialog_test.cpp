/*
 * Tests the Spell Check dialog with a real editor and a ten-word main dictionary in a temporary
 * folder. The fixture's write fills the editor, puts the cursor at 0 and zeroes the count of
 * OnChange signals. open shows the dialog and runs the event loop once, so the deferred first
 * activation finds the first unknown word. A ModalAnswerer is created before any step that ends
 * the check, so it takes the "Spell check complete" box and records its text.
 */
#include "spell/ui/spell_check_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/base/unicode_text.h"
#include "platform/fs/real_file_system.h"
#include "platform/widgets/modal_answerer.h"
#include "richtext/core/edit_ops.h"
#include "richtext/widgets/wp_rich_text.h"
#include "spell/core/dict_builder.h"

namespace velmora::spellui {
namespace {

using richtext::TWPRichText;

class SpellCheckDialogTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString programDir;
  TWPRichText editor;
  int changes = 0;

  void SetUp() override {
    programDir = dir.path() + "/";
    const std::vector<std::string> words = {"the", "cat", "sat", "on", "mat", "dog", "john", "has", "a", "bone"};
    fs::RealFileSystem files;
    ASSERT_TRUE(spell::buildMainDictionary(files, words, (programDir + "velmora.dct").toStdString()).isOk());
    editor.resize(300, 200);
    // Counting OnChange shows whether the dialog reported an edit to the editor's owner.
    QObject::connect(&editor, &TWPRichText::OnChange, [this] { ++changes; });
  }
  void write(const QString& text) {
    editor.InputString(text);
    editor.SetCPPosition(0);
    changes = 0;
  }
  std::string text() {
    return base::codePointsToUtf8(
        richtext::rangeText(documentStart(editor.Document()), documentEnd(editor.Document())));
  }
  std::unique_ptr<TSpellCheckDialog> open() {
    auto dialog = std::make_unique<TSpellCheckDialog>(programDir);
    dialog->Editor = &editor;
    dialog->show();
    QApplication::processEvents();  // the first activation starts the check
    return dialog;
  }
  // The word the dialog marks is the editor's selection.
  std::string marked() { return editor.selectedText().toStdString(); }
};

TEST_F(SpellCheckDialogTest, ControlsAsTheUserSeesThem) {
  TSpellCheckDialog dialog(programDir);
  EXPECT_EQ(dialog.windowTitle(), "Spell Check");
  EXPECT_EQ(dialog.size(), QSize(406, 210));
  EXPECT_EQ(dialog.Label1->text(), "Possible spelling error");
  EXPECT_EQ(dialog.Label2->text(), "Replace with");
  EXPECT_EQ(dialog.Label3->text(), "Possible replacements");
  EXPECT_EQ(dialog.GetNextWordButton->text(), "&Skip Word");
  EXPECT_EQ(dialog.Replace->text(), "&Replace");
  EXPECT_EQ(dialog.Addbutton->text(), "Add");
  EXPECT_EQ(dialog.Cancel->text(), "&Cancel");
  EXPECT_TRUE(dialog.Word->font().bold());
  EXPECT_TRUE(dialog.ReplaceAs->font().bold());
  EXPECT_TRUE(dialog.WordList->font().bold());
  // Add is enabled because the user dictionary could be created in the temporary folder.
  EXPECT_TRUE(dialog.Addbutton->isEnabled());
  EXPECT_TRUE(QFile::exists(programDir + "velmorau.dct"));  // created on first use
}

TEST_F(SpellCheckDialogTest, EntryWithoutErrorsHidesAtOnceAndSaysComplete) {
  write("The cat sat on the mat. John's dog has a bone!");
  platformui::ModalAnswerer answerer;
  auto dialog = open();
  // No word in this text is unknown: "The" matches regardless of case and "John's" takes its "'s",
  // so the box appears while the dialog opens.
  EXPECT_EQ(answerer.seen(), QStringList{"Spell check complete"});
  QApplication::processEvents();  // the posted message closes it
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->Word->text(), "");
  // No marking is left in the editor once the dialog has closed.
  EXPECT_EQ(editor.HasSelection(), 0);
}

TEST_F(SpellCheckDialogTest, SkipStopsAtEachUnknownWordAndMarksIt) {
  write("Teh cat sta on teh mat");
  auto dialog = open();
  // "cat" is known, so Skip goes from "Teh" to "sta" and then stops again at the second "teh",
  // since skipped words are not remembered.
  EXPECT_EQ(dialog->Word->text(), "Teh");
  EXPECT_EQ(marked(), "Teh");
  ASSERT_GT(dialog->WordList->count(), 0);
  EXPECT_EQ(dialog->WordList->item(0)->text(), "The");  // in the case as typed
  EXPECT_EQ(dialog->ReplaceAs->text(), "The");
  dialog->GetNextWordButton->click();
  EXPECT_EQ(dialog->Word->text(), "sta");
  EXPECT_EQ(marked(), "sta");
  dialog->GetNextWordButton->click();
  EXPECT_EQ(dialog->Word->text(), "teh");
  platformui::ModalAnswerer answerer;
  dialog->GetNextWordButton->click();
  EXPECT_EQ(answerer.seen(), QStringList{"Spell check complete"});
  QApplication::processEvents();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(editor.HasSelection(), 0);  // the marking is removed on the way out
  EXPECT_EQ(text(), "Teh cat sta on teh mat");
  // Skipping changes neither the text nor the OnChange count.
  EXPECT_EQ(changes, 0);
}

TEST_F(SpellCheckDialogTest, ReplaceTakesTheFirstSuggestionOrWhatTheUserTyped) {
  write("teh dgo sat");
  auto dialog = open();
  ASSERT_EQ(dialog->Word->text(), "teh");
  // The first Replace uses the prefilled first suggestion "the". The second uses what the user
  // typed, and as "dgo" is the last unknown word, the complete box follows.
  dialog->Replace->click();
  EXPECT_EQ(text(), "the dgo sat");
  EXPECT_GE(changes, 1);  // the diary window learns of the change
  ASSERT_EQ(dialog->Word->text(), "dgo");
  dialog->ReplaceAs->setText("hound");
  platformui::ModalAnswerer answerer;
  dialog->Replace->click();
  EXPECT_EQ(text(), "the hound sat");
  EXPECT_EQ(answerer.seen(), QStringList{"Spell check complete"});
}

TEST_F(SpellCheckDialogTest, ClickInTheListCopiesTheSuggestion) {
  write("dgo");
  auto dialog = open();
  ASSERT_GE(dialog->WordList->count(), 1);
  // The last item is clicked, and ReplaceAs is set to "x" first, so the copy cannot be mistaken
  // for the prefilled first suggestion.
  const int last = dialog->WordList->count() - 1;
  dialog->ReplaceAs->setText("x");
  QListWidgetItem* item = dialog->WordList->item(last);
  QTest::mouseClick(dialog->WordList->viewport(), Qt::LeftButton, {}, dialog->WordList->visualItemRect(item).center());
  EXPECT_EQ(dialog->ReplaceAs->text(), item->text());
  dialog->CancelClick();
}

TEST_F(SpellCheckDialogTest, AddTakesTheTypedWordAndTheFileKeepsIt) {
  write("Zorbix Quux");
  {
    auto dialog = open();
    ASSERT_EQ(dialog->Word->text(), "Zorbix");
    dialog->Word->setText("");
    // With an empty Word, Add adds nothing and the check moves on to "Quux".
    dialog->Addbutton->click();  // an empty Word only moves on
    ASSERT_EQ(dialog->Word->text(), "Quux");
    dialog->Word->setText("Quuxen");  // the user's own spelling is what is added
    platformui::ModalAnswerer answerer;
    dialog->Addbutton->click();
    EXPECT_EQ(answerer.seen(), QStringList{"Spell check complete"});
  }
  spell::TRuvezSpell reopened;
  ASSERT_GT(reopened.OpenUserDictionary((programDir + "velmorau.dct").toStdString()), 0);
  // The file holds only the user's spelling: "quuxen" is known, while "quux" and the emptied
  // "zorbix" are not. Lookups here ignore case.
  EXPECT_TRUE(reopened.IsCorrect("quuxen"));
  EXPECT_FALSE(reopened.IsCorrect("quux"));
  EXPECT_FALSE(reopened.IsCorrect("zorbix"));
}

TEST_F(SpellCheckDialogTest, WordsFollowTheScanRule) {
  write("John's bnoe, teh2dog");  // "'s" belongs to the word; digits end one
  auto dialog = open();
  // "John's" passes as "john" with its "'s", so "bnoe" is the first stop; "teh2dog" splits at the
  // digit into "teh" and "dog".
  EXPECT_EQ(dialog->Word->text(), "bnoe");
  dialog->GetNextWordButton->click();
  EXPECT_EQ(dialog->Word->text(), "teh");
  EXPECT_EQ(marked(), "teh");
  dialog->CancelClick();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(editor.HasSelection(), 0);
}

TEST_F(SpellCheckDialogTest, ReadOnlyEditorIsNotChangedAndTheCheckMovesOn) {
  write("teh cta");
  editor.setReadOnly(true);
  auto dialog = open();
  ASSERT_EQ(dialog->Word->text(), "teh");
  dialog->Replace->click();
  // In a read-only editor Replace changes nothing, yet the check still moves on to "cta".
  EXPECT_EQ(text(), "teh cta");
  EXPECT_EQ(dialog->Word->text(), "cta");
  dialog->CancelClick();
}

TEST_F(SpellCheckDialogTest, UserDictionaryThatCannotBeUsed) {
  // A main dictionary in place of the user's: opened as id 0, Add stays
  // enabled and adds nothing.
  ASSERT_TRUE(QFile::copy(programDir + "velmora.dct", programDir + "velmorau.dct"));
  const QByteArray before = [&] {
    QFile f(programDir + "velmorau.dct");
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  {
    write("zorbix");
    auto dialog = open();
    EXPECT_EQ(dialog->UserDictionaryId, 0);
    EXPECT_TRUE(dialog->Addbutton->isEnabled());
    platformui::ModalAnswerer answerer;
    // Adding "zorbix" ends the check, hence the answerer.
    dialog->Addbutton->click();
  }
  QFile after(programDir + "velmorau.dct");
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  // The copied file is byte for byte what it was, so Add wrote nothing to it.
  EXPECT_EQ(after.readAll(), before);

  // A folder where the file can be neither opened nor created.
  TSpellCheckDialog nowhere(programDir + "missing/folder/");
  // The folder does not exist, so the user file can be neither opened nor created: the id is -1
  // and Add is disabled.
  EXPECT_EQ(nowhere.UserDictionaryId, -1);
  EXPECT_FALSE(nowhere.Addbutton->isEnabled());
}

}  // namespace
}  // namespace velmora::spellui
