#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "app/diary_test_support.h"
#include "platform/widgets/modal_answerer.h"
#include "tools/ui/paragraph_prop_dlg.h"
#include "tools/ui/symbol_selector.h"

namespace velmora::app {
namespace {

class MainScreenToolsTest : public DiaryWindowTest {
 protected:
  void SetUp() override {
    DiaryWindowTest::SetUp();
    create(QDate(2003, 3, 3));
  }
};

TEST_F(MainScreenToolsTest, ParagraphPropertiesChangeTheIndentsOfTheEntry) {
  window->WPRichText1->InputString("Dear diary");
  window->SaveButtonClick();
  ASSERT_FALSE(pending());
  platformui::ModalAnswerer answerer;
  answerer.then([](QWidget* w) {
    auto* dialog = qobject_cast<toolsui::TParagraphPropDlg*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->LeftIndent->setText("0.5");
    dialog->Okbutton->click();
  });
  ASSERT_TRUE(window->ParagraphSetupButton->isEnabled());
  window->ParagraphSetupButton->click();
  EXPECT_EQ(answerer.seen(), QStringList{"Paragraph Properties"});
  EXPECT_EQ(window->WPRichText1->CurrentParagraph()->leftIndent, 720);
  EXPECT_EQ(window->WPRichText1->CurrentParagraph()->firstIndent, 720);
  EXPECT_TRUE(pending());
}

TEST_F(MainScreenToolsTest, APastedSymbolIsTypedInItsFont) {
  window->SymbolFonts = [] { return QStringList{"Wingdings"}; };
  platformui::ModalAnswerer answerer;
  answerer.then([](QWidget* w) {
    auto* dialog = qobject_cast<toolsui::TSymbolSelector*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->SymbolList->setCurrentRow('J' - 32);
    dialog->CopyCharButton->click();
  });
  ASSERT_TRUE(window->SymbolSelectorButton->isEnabled());
  window->SymbolSelectorButton->click();
  EXPECT_EQ(answerer.seen(), QStringList{"Symbol Selector"});
  const auto* line = window->WPRichText1->Document().paragraphAt(0)->firstLine.get();
  ASSERT_EQ(line->length, 1);
  EXPECT_EQ(line->text[0], 'J');
  EXPECT_EQ(window->WPRichText1->Header().fonts[line->attrs[0].font].name, "Wingdings");
  EXPECT_TRUE(pending());
}

TEST_F(MainScreenToolsTest, WithoutSymbolFontsNothingIsInserted) {
  window->SymbolFonts = [] { return QStringList{}; };
  platformui::ModalAnswerer answerer;
  window->SymbolSelectorButton->click();
  EXPECT_EQ(answerer.seen(), QStringList{"No Symbol fonts installed"});
  EXPECT_TRUE(window->WPRichText1->IsEmpty());
  EXPECT_FALSE(pending());
}

}  // namespace
}  // namespace velmora::app
