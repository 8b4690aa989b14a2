/*
 * Tests TSpellAsYouType against a real editor and a main dictionary built in a temporary folder:
 * which words end up underlined, what the right-click menu offers and does, and that the spell
 * check dialog stops on the same words. Each test fills the editor first, then creates the checker
 * and switches it on, since it starts switched off. The fixture reads the underlines back
 * paragraph by paragraph and the whole text as UTF-8.
 */
#include "spell/ui/spell_as_you_type.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/base/unicode_text.h"
#include "platform/fs/real_file_system.h"
#include "platform/widgets/modal_answerer.h"
#include "richtext/core/edit_ops.h"
#include "richtext/widgets/wp_rich_text.h"
#include "spell/core/dict_builder.h"
#include "spell/ui/spell_check_dialog.h"

namespace velmora::spellui {
namespace {

using richtext::TWPRichText;

class SpellAsYouTypeTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString programDir;
  TWPRichText editor;

  void SetUp() override {
    programDir = dir.path() + "/";
    // These twenty words give "xat" more than seven near neighbours (bat, hat, fat, rat and so
    // on), so the menu test can see the list cut at kMenuSuggestions.
    const std::vector<std::string> words = {"the", "cat", "sat", "on",  "mat", "dog", "john", "has", "a",   "bone",
                                            "bat", "hat", "fat", "rat", "vat", "pat", "oat",  "eat", "cot", "cut"};
    fs::RealFileSystem files;
    // Only the main dictionary is written here, under the name the checker opens in the program
    // folder.
    ASSERT_TRUE(spell::buildMainDictionary(files, words, (programDir + "velmora.dct").toStdString()).isOk());
    editor.resize(300, 200);
  }
  std::vector<std::string> marked() {
    std::vector<std::string> words;
    // markedWords gives spans as code-point offsets into the paragraph's text, so the cut is made
    // on the u32string before converting to UTF-8.
    for (richtext::TParagraph* p = editor.Document().firstParagraph(); p; p = p->next.get()) {
      const std::u32string text = richtext::TWPRTFText::paragraphText(*p);
      for (const richtext::WordSpan& s : editor.markedWords(*p))
        words.push_back(base::codePointsToUtf8(text.substr(s.start, s.end - s.start)));
    }
    return words;
  }
  std::string text() {
    return base::codePointsToUtf8(
        richtext::rangeText(documentStart(editor.Document()), documentEnd(editor.Document())));
  }
  QStringList captions(QMenu& menu) {
    QStringList list;
    // Separators become "-" so a menu's whole layout compares as one list.
    for (QAction* a : menu.actions()) list << (a->isSeparator() ? "-" : a->text());
    return list;
  }
  QAction* action(QMenu& menu, const QString& caption) {
    for (QAction* a : menu.actions())
      if (a->text() == caption) return a;
    return nullptr;
  }
};

TEST_F(SpellAsYouTypeTest, SwitchingOnAndOff) {
  editor.InputString("The cta sat\r\non teh mat");
  TSpellAsYouType spelling(programDir, editor);
  // Nothing is marked before setEnabled(true), though two words are misspelled.
  EXPECT_TRUE(marked().empty());
  spelling.setEnabled(true);
  EXPECT_EQ(marked(), (std::vector<std::string>{"cta", "teh"}));
  spelling.setEnabled(false);
  EXPECT_TRUE(marked().empty());
}

TEST_F(SpellAsYouTypeTest, MenuOffersSevenSuggestionsAddAndIgnore) {
  editor.InputString("Xat");
  TSpellAsYouType spelling(programDir, editor);
  spelling.setEnabled(true);
  auto menu = spelling.menuFor("Xat", 0, 3);
  const QStringList items = captions(*menu);
  // 7 suggestions, a separator, "Add to Dictionary" and "Ignore All" make 10 items.
  ASSERT_EQ(items.size(), 7 + 3) << items.join(",").toStdString();  // more than 7 words are near "xat"
  EXPECT_EQ(items.mid(7), (QStringList{"-", "Add to Dictionary", "Ignore All"}));
  EXPECT_TRUE(items[0].endsWith("at"));
  const QString first = items[0];
  // Triggering a suggestion replaces "Xat" in the editor at once, so the whole text becomes that
  // suggestion and nothing stays marked.
  menu->actions()[0]->trigger();
  EXPECT_EQ(text(), first.toStdString());
  EXPECT_TRUE(marked().empty());
}

TEST_F(SpellAsYouTypeTest, AddRemovesTheUnderlineEverywhereAndTheFileKeepsIt) {
  editor.InputString("zorbix cat\r\nthe Zorbix");
  TSpellAsYouType spelling(programDir, editor);
  spelling.setEnabled(true);
  // Both spellings are marked, and adding the lower-case one clears both. The reopened user
  // dictionary then answers for "ZORBIX", which shows the word reached the file.
  ASSERT_EQ(marked(), (std::vector<std::string>{"zorbix", "Zorbix"}));
  auto menu = spelling.menuFor("zorbix", 0, 6);
  action(*menu, "Add to Dictionary")->trigger();
  EXPECT_TRUE(marked().empty());
  spell::TRuvezSpell reopened;
  ASSERT_GT(reopened.OpenUserDictionary((programDir + "velmorau.dct").toStdString()), 0);
  EXPECT_TRUE(reopened.IsCorrect("ZORBIX"));
}

TEST_F(SpellAsYouTypeTest, IgnoreAllLastsUntilTheProgramCloses) {
  editor.InputString("qwerty Qwerty");
  {
    TSpellAsYouType spelling(programDir, editor);
    spelling.setEnabled(true);
    auto menu = spelling.menuFor("qwerty", 0, 6);
    // "Ignore All" on "qwerty" also clears "Qwerty".
    action(*menu, "Ignore All")->trigger();
    EXPECT_TRUE(marked().empty());
  }
  TSpellAsYouType nextRun(programDir, editor);
  nextRun.setEnabled(true);
  // A new checker on the same folder marks both words again, so ignoring was held in memory only.
  EXPECT_EQ(marked().size(), 2u);
}

TEST_F(SpellAsYouTypeTest, ReadOnlyEditorOffersNoReplacement) {
  editor.InputString("cta");
  editor.setReadOnly(true);
  TSpellAsYouType spelling(programDir, editor);
  spelling.setEnabled(true);
  auto menu = spelling.menuFor("cta", 0, 3);
  ASSERT_FALSE(menu->actions().isEmpty());
  // In a read-only editor the first action is still listed but disabled.
  EXPECT_FALSE(menu->actions()[0]->isEnabled());
}

// The dialog stops on exactly the words underlined. Words with letters the
// dictionaries' alphabet lacks (beyond the Western code page, or × in it)
// are neither underlined nor stopped on: the dictionaries cannot know them.
TEST_F(SpellAsYouTypeTest, DialogStopsOnTheUnderlinedWords) {
  // The text mixes an apostrophe word, digits and a hyphen inside words, single letters and words
  // from other scripts. "b" and "c" are not in the dictionary, yet they are not among the expected
  // underlines.
  editor.InputString(
      "John's dgo, teh2cat sat-on\r\nrock'n'roll été a b c\r\n"
      "Łódź Dvořák İstanbul Ελλάδα Москва 東京 😀 x×y zorbix");
  TSpellAsYouType spelling(programDir, editor);
  spelling.setEnabled(true);
  const std::vector<std::string> underlined = marked();
  EXPECT_EQ(underlined, (std::vector<std::string>{"dgo", "teh", "rock'n'roll", "été", "zorbix"}));
  // The menu for a word outside the dictionaries' alphabet is empty: no suggestions, and no "Add
  // to Dictionary" or "Ignore All" either.
  auto menu = spelling.menuFor("Москва", 60, 6);
  EXPECT_TRUE(menu->actions().isEmpty()) << "no suggestions for a word the dictionaries cannot know";
  std::vector<std::string> stops;
  {
    TSpellCheckDialog dialog(programDir);
    dialog.Editor = &editor;
    platformui::ModalAnswerer answerer;
    dialog.show();
    QApplication::processEvents();
    // Each stop is read from Word, then skipped. The loop ends when the dialog hides or Word
    // empties; the cap of 10 keeps a check that never ends from looping forever.
    while (dialog.isVisible() && !dialog.Word->text().isEmpty() && stops.size() < 10) {
      stops.push_back(dialog.Word->text().toStdString());
      dialog.GetNextWordButton->click();
    }
  }
  EXPECT_EQ(stops, underlined);
}

}  // namespace
}  // namespace velmora::spellui
