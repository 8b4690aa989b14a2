/*
 * Tests for the symbol dialog and insertSymbol. Each dialog gets a fixed font list through
 * fonts(), so the tests do not depend on the installed fonts. Modal runs are driven by a
 * ModalAnswerer: the callback given to then() receives the shown dialog as a QWidget and clicks in
 * it, and seen() reports the messages it answered. The insertSymbol tests start from an editor
 * holding "ab" and read back each character with its font name. The last test works on the real
 * symbol-font folder and skips when that folder has no symbol faces.
 */
#include "tools/ui/symbol_selector.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "platform/widgets/modal_answerer.h"
#include "richtext/widgets/wp_rich_text.h"
#include "tools/ui/symbol_fonts.h"

namespace velmora::toolsui {
namespace {

// The list is captured by value, so the source keeps the names after the argument is gone, and
// every call returns the same list.
TSymbolSelector::FontSource fonts(QStringList names) {
  return [names] { return names; };
}

// 224 rows are the codes 32 to 255 inclusive (255 - 32 + 1). Marlett sorts first, yet Wingdings is
// the font selected whenever it is listed.
TEST(SymbolSelector, ListsTheFontsSortedWithWingdingsFirstChosen) {
  TSymbolSelector dialog(nullptr, fonts({"Webdings", "Marlett", "Wingdings 2", "Wingdings"}));
  EXPECT_EQ(dialog.windowTitle(), "Symbol Selector");
  EXPECT_EQ(dialog.size(), QSize(528, 369));
  ASSERT_EQ(dialog.SymbolSets->count(), 4);
  EXPECT_EQ(dialog.SymbolSets->itemText(0), "Marlett");
  EXPECT_EQ(dialog.SymbolSets->currentText(), "Wingdings");
  EXPECT_EQ(dialog.SymbolList->count(), 224);
  EXPECT_EQ(dialog.SymbolList->item(0)->text(), " ");
  EXPECT_EQ(dialog.SymbolList->item(223)->text(), QString(QChar(255)));
  EXPECT_EQ(dialog.SymbolList->currentRow(), 0);
  EXPECT_EQ(dialog.SymbolList->font().family(), "Wingdings");
  EXPECT_EQ(dialog.CopyCharButton->text(), "Ok");
  EXPECT_EQ(dialog.OKButton->text(), "Cancel");
}

TEST(SymbolSelector, WithoutWingdingsTheFirstFontIsChosen) {
  TSymbolSelector dialog(nullptr, fonts({"Webdings", "Marlett"}));
  EXPECT_EQ(dialog.SymbolSets->currentText(), "Marlett");
}

// Row 0 is current from the start, so OK with no click takes code 32, the blank.
TEST(SymbolSelector, OkWithoutAClickTakesTheBlankInTheChosenFont) {
  TSymbolSelector dialog(nullptr, fonts({"Marlett", "Wingdings"}));
  platformui::ModalAnswerer answerer;
  answerer.then([](QWidget* w) { static_cast<TSymbolSelector*>(w)->CopyCharButton->click(); });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.chosenFont(), "Wingdings");
  EXPECT_EQ(dialog.chosenChar(), " ");
}

TEST(SymbolSelector, ADoubleClickAcceptsTheCharacter) {
  TSymbolSelector dialog(nullptr, fonts({"Wingdings"}));
  platformui::ModalAnswerer answerer;
  answerer.then([](QWidget* w) {
    auto* list = static_cast<TSymbolSelector*>(w)->SymbolList;
    // The row is the code minus 32, so 'J' (74) is row 42. The item is scrolled into view first so
    // that its rect centre lies inside the viewport and receives the clicks.
    QListWidgetItem* smiley = list->item('J' - 32);
    list->scrollToItem(smiley);
    const QPoint at = list->visualItemRect(smiley).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.chosenChar(), "J");
}

TEST(SymbolSelector, AnotherFontKeepsTheCharacterTaken) {
  TSymbolSelector dialog(nullptr, fonts({"Webdings", "Wingdings"}));
  // The dialog is never shown here, so FormActivate is called directly. Row 0xF0 - 32 = 208 takes
  // byte 0xF0, and the font change that follows must keep that byte.
  dialog.FormActivate();
  dialog.SymbolList->setCurrentRow(0xF0 - 32);
  dialog.SymbolSets->setCurrentIndex(dialog.SymbolSets->findText("Webdings"));
  EXPECT_EQ(dialog.chosenFont(), "Webdings");
  EXPECT_EQ(dialog.chosenChar(), "\xF0");
  EXPECT_EQ(dialog.SymbolList->font().family(), "Webdings");
}

TEST(SymbolSelector, CancelEndsWithoutAChoice) {
  TSymbolSelector dialog(nullptr, fonts({"Wingdings"}));
  platformui::ModalAnswerer answerer;
  answerer.then([](QWidget* w) { static_cast<TSymbolSelector*>(w)->OKButton->click(); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

// exec ends before any show, so the answerer has no dialog to act on and only records the message
// box text.
TEST(SymbolSelector, NoSymbolFontSaysSoAndEndsAtOnce) {
  TSymbolSelector dialog(nullptr, fonts({}));
  platformui::ModalAnswerer answerer;
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_EQ(answerer.seen(), QStringList{"No Symbol fonts installed"});
  EXPECT_FALSE(dialog.isVisible());
}

class InsertSymbolTest : public ::testing::Test {
 protected:
  // Two characters in the default font come before whatever a test inserts.
  void SetUp() override { editor.InputString("ab"); }
  // The text of the first paragraph with each character's font name.
  std::vector<std::pair<char, std::string>> runs() {
    std::vector<std::pair<char, std::string>> out;
    // Walks the linked lines of paragraph 0; each character's attrs font is an index into the
    // header font table.
    const auto* line = editor.Document().paragraphAt(0)->firstLine.get();
    for (; line; line = line->next.get()) {
      for (int i = 0; i < line->length; ++i) {
        out.emplace_back(line->text[i], editor.Header().fonts[line->attrs[i].font].name);
      }
    }
    return out;
  }
  richtext::TWPRichText editor;
};

TEST_F(InsertSymbolTest, TheSymbolAndTheTextAfterItTakeTheSymbolFont) {
  const std::string before = editor.Header().fonts[0].name;
  ASSERT_TRUE(insertSymbol(editor, "Wingdings", "J"));
  editor.InputString("x");
  const std::vector<std::pair<char, std::string>> expected = {
      {'a', before}, {'b', before}, {'J', "Wingdings"}, {'x', "Wingdings"}};
  EXPECT_EQ(runs(), expected);
  const int font = editor.GetInputAttr().font;
  // Charset 2 is the symbol character set that the font entry is given.
  EXPECT_EQ(editor.Header().fonts[font].charset, 2);
  // Written with the symbol character set, so other programs keep the code.
  EXPECT_NE(editor.saveToString().find("\\fcharset2 Wingdings;"), std::string::npos) << editor.saveToString();
}

TEST_F(InsertSymbolTest, AReadOnlyEditorTakesNothing) {
  editor.setReadOnly(true);
  EXPECT_FALSE(insertSymbol(editor, "Wingdings", "J"));
  EXPECT_EQ(runs().size(), 2u);
  // A single font in the table means the refused insert added no Wingdings entry.
  EXPECT_EQ(editor.Header().fontCount(), 1);
}

TEST(SymbolFonts, OnlyFacesWithASymbolCharacterMapAreRegistered) {
  // The faces Debian installs for the program (in the packages it needs).
  const QStringList registered = registerSymbolFonts();
  if (registered.isEmpty()) GTEST_SKIP() << "no symbol faces in " << kSymbolFontFolder;
  EXPECT_TRUE(registered.contains("Wingdings"));
  EXPECT_FALSE(registered.contains("Tahoma"));  // a text face of the same folder
  EXPECT_TRUE(installedSymbolFonts().contains("Wingdings"));
  EXPECT_FALSE(installedSymbolFonts().contains("DejaVu Sans"));
  EXPECT_TRUE(registerSymbolFonts("/no/such/folder").isEmpty());
}

}  // namespace
}  // namespace velmora::toolsui
