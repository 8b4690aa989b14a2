// The Help menu's commands in the diary window.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "app/date_bridge.h"
#include "app/main_screen.h"
#include "platform/widgets/modal_answerer.h"
#include "sysinfo/ui/configuration_info.h"

namespace velmora::app {
namespace {

class HelpMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QFile ini(folder.path() + "/VM.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Opening Screen]\nshow=0\n[Default Font]\nName=Georgia\nSize=14\nItalic=1\nColor=255\n");
    ini.close();
    window = std::make_unique<TMainScreen>(
        DiarySetting{folder.path() + "/", store::fixedToday(toDate(QDate(2003, 3, 3)))});
    ASSERT_TRUE(window->FormCreate());
  }

  // Runs a menu command and returns the text of the report it showed.
  QString reportShownBy(const char* handler) {
    QString report;
    platformui::ModalAnswerer answerer;
    answerer.then([&report](QWidget* w) {
      if (auto* info = qobject_cast<sysinfoui::TConfigurationInfo*>(w)) report = info->Memo1->toPlainText();
      platformui::ModalAnswerer::reject()(w);
    });
    QAction* action = window->menuAction(handler);
    EXPECT_TRUE(action && action->isEnabled());
    if (action) action->trigger();
    return report;
  }

  QTemporaryDir folder;
  std::unique_ptr<TMainScreen> window;
};

TEST_F(HelpMenuTest, ConfigurationInformationReportsTheProgramAndThePreferences) {
  window->IconsVisible = true;
  const QStringList lines = reportShownBy("ConfigurationInformation1Click").split('\n');
  ASSERT_GT(lines.size(), 20);
  EXPECT_EQ(lines[0], "Monday, March 3, 2003");
  EXPECT_EQ(lines[4], "Version:     \t2.9k");
  EXPECT_TRUE(lines.contains("Font:        \tSmall Fonts in use") ||
              lines.contains("Font:        \tCustom font size in use"));
  EXPECT_EQ(lines[lines.size() - 3], "DeFFont      \tGeorgia,14,0,1,0,255");
  EXPECT_EQ(lines[lines.size() - 2], "LastIconFile:\t" + folder.path() + "/icons/misc1.icl");
  EXPECT_EQ(lines[lines.size() - 1], "IconShowing :\t1");
}

}  // namespace
}  // namespace velmora::app
