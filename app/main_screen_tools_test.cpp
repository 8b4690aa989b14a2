#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/date_bridge.h"
#include "app/main_screen.h"
#include "platform/widgets/modal_answerer.h"
#include "tools/ui/paragraph_prop_dlg.h"

namespace velmora::app {
namespace {

class MainScreenToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QFile ini(folder.path() + "/VM.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Opening Screen]\nshow=0\n");
    ini.close();
    window = std::make_unique<TMainScreen>(DiarySetting{folder.path() + "/", store::fixedToday(toDate(QDate(2003, 3, 3)))});
    ASSERT_TRUE(window->FormCreate());
  }
  bool pending() const { return !window->SaveButton->isHidden(); }

  QTemporaryDir folder;
  std::unique_ptr<TMainScreen> window;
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

}  // namespace
}  // namespace velmora::app
