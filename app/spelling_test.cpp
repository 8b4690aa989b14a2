// The spelling commands of the diary window.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/diary_test_support.h"
#include "platform/widgets/modal_answerer.h"

namespace velmora::app {
namespace {

// The fixture is a window for 3 March 2003 whose entry holds only "Zorbix", a word the tests
// expect to be unknown.
class SpellingCommandTest : public DiaryWindowTest {
 protected:
  void SetUp() override {
    DiaryWindowTest::SetUp();
    create(QDate(2003, 3, 3));
    window->WPRichText1->InputString("Zorbix");
  }
  // Latin-1 is enough here, because only ASCII section and key names are searched for.
  QString ini() { return QString::fromLatin1(readFile("VM.INI")); }
};

TEST_F(SpellingCommandTest, MenuEntryOpensTheDialogOnTheEntryAndKeepsItsPlace) {
  QAction* command = window->menuAction("SpellCheck1Click");
  ASSERT_TRUE(command->isEnabled());
  platformui::ModalAnswerer answerer;
  // The dialog is moved before it is cancelled, so the test can see that its position was stored.
  answerer.then([](QWidget* dialog) {
    dialog->move(40, 50);
    platformui::ModalAnswerer::reject()(dialog);
  });
  command->trigger();
  EXPECT_EQ(answerer.seen(), QStringList{"Spell Check"});
  EXPECT_EQ(window->WPRichText1->HasSelection(), 0);  // the marked word is let go
  EXPECT_TRUE(QFile::exists(folder.path() + "/velmorau.dct"));
  EXPECT_TRUE(ini().contains("[TSpellCheckDialog_Placement]")) << ini().toStdString();
  EXPECT_TRUE(ini().contains("Left=40")) << ini().toStdString();
}

TEST_F(SpellingCommandTest, ToolbarButtonOpensTheDialog) {
  // The spelling button is the one at index 8 of the edit group.
  QToolButton* button = window->WPToolBar2->button(richtext::kGroupEdit, 8);
  ASSERT_TRUE(button);
  ASSERT_TRUE(button->isEnabled());
  platformui::ModalAnswerer answerer;
  button->click();
  EXPECT_EQ(answerer.seen(), QStringList{"Spell Check"});
}

TEST_F(SpellingCommandTest, AltSOpensTheDialogWhileTheSaveButtonShows) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClicks(window->WPRichText1, "Qwertz");
  // Typing shows the Save button, whose mnemonic also uses Alt+S; the test checks that Alt+S still
  // reaches spelling.
  ASSERT_TRUE(window->SaveButton->isVisible());  // "&Save" is underlined too
  platformui::ModalAnswerer answerer;
  QTest::keyClick(window->WPRichText1, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(answerer.seen(), QStringList{"Spell Check"});
}

TEST_F(SpellingCommandTest, CheckingAsYouTypeIsOnAtFirstAndItsSwitchSurvivesARestart) {
  auto marked = [this] {
    return window->WPRichText1->markedWords(*window->WPRichText1->Document().firstParagraph()).size();
  };
  QAction* asYouType = window->menuAction("CheckSpellingAsYouType1Click");
  ASSERT_TRUE(asYouType->isEnabled());
  EXPECT_TRUE(asYouType->isChecked());
  EXPECT_EQ(marked(), 1u);  // no main dictionary here: "Zorbix" is unknown
  asYouType->trigger();
  EXPECT_FALSE(asYouType->isChecked());
  EXPECT_EQ(marked(), 0u);
  EXPECT_TRUE(ini().contains("show=0")) << "other keys are kept";
  // Destroying and recreating the window in the same folder makes it read the stored switch back
  // from VM.INI.
  window.reset();
  create(QDate(2003, 3, 3));
  EXPECT_FALSE(window->menuAction("CheckSpellingAsYouType1Click")->isChecked());
  // Retyping the word shows that no mark appears while checking is switched off.
  window->WPRichText1->InputString("Zorbix");
  EXPECT_EQ(marked(), 0u);
}

}  // namespace
}  // namespace velmora::app
