// The Help menu's commands in the diary window.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "app/diary_test_support.h"
#include "app/help_window.h"
#include "platform/widgets/modal_answerer.h"
#include "sysinfo/ui/configuration_info.h"

namespace velmora::app {
namespace {

class HelpMenuTest : public DiaryWindowTest {
 protected:
  // Overwrites the base VM.INI with a default-font section before the window exists. The window is
  // created, not shown, on 3 March 2003.
  void SetUp() override {
    DiaryWindowTest::SetUp();
    writeFile("VM.INI", "[Opening Screen]\nshow=0\n[Default Font]\nName=Georgia\nSize=14\nItalic=1\nColor=255\n");
    create(QDate(2003, 3, 3));
  }

  // Runs a menu command and returns the text of the report it showed.
  QString reportShownBy(const char* handler) {
    // Every dialog the command opens is rejected. Only a configuration-info dialog's text is kept,
    // so the result is empty if none appeared.
    QString report;
    platformui::ModalAnswerer answerer;
    answerer.then([&report](QWidget* w) {
      if (auto* info = qobject_cast<sysinfoui::TConfigurationInfo*>(w)) report = info->Memo1->toPlainText();
      platformui::ModalAnswerer::reject()(w);
    });
    QAction* action = window->menuAction(handler);
    EXPECT_TRUE(action && action->isEnabled());
    // If the handler has no action, the expectation fails and an empty report is returned.
    if (action) action->trigger();
    return report;
  }
};

// The report starts with the fixed today and ends with three preference lines. The INI's font
// name, size, italic flag and colour appear in DeFFont. LastIconFile lies under the program
// folder, and IconShowing is 1 from IconsVisible. The font line has two accepted forms, which
// depend on the display.
TEST_F(HelpMenuTest, ConfigurationInformationReportsTheProgramAndThePreferences) {
  window->preferences.IconsVisible = true;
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

// The pages as they are installed: the tests run in the source folder.
QString helpFolder() { return QDir::current().absoluteFilePath("help") + "/"; }

// Each known context number opens its page's title. 1 is not a known number and falls back to
// Contents.
TEST(HelpPages, EachContextNumberOpensItsTopic) {
  const struct {
    int context;
    const char* title;
  } topics[] = {{1009, "Contents"}, {1012, "Technical Support"}, {911, "Frequently Asked Questions"}, {1, "Contents"}};
  THelpWindow window(helpFolder());
  for (const auto& t : topics) {
    window.showTopic(t.context);
    EXPECT_EQ(window.Browser->documentTitle(), t.title) << t.context;
  }
}

// A breadth-first walk from contents.html follows every href. Each target must be a file in the
// help folder, so links must be plain relative page names. The set of pages reached must equal all
// .html files, so a page no link leads to fails the test.
TEST(HelpPages, EveryPageIsReachableFromTheContentsAndEveryLinkLeadsToAPage) {
  const QRegularExpression link("href=\"([^\"]*)\"");
  QSet<QString> reached{"contents.html"};
  QStringList toVisit{"contents.html"};
  while (!toVisit.isEmpty()) {
    const QString page = toVisit.takeFirst();
    QFile file(helpFolder() + page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    for (const auto& match : link.globalMatch(html)) {
      const QString target = match.captured(1);
      EXPECT_TRUE(QFile::exists(helpFolder() + target)) << page.toStdString() << " -> " << target.toStdString();
      // Only existing pages not yet reached are queued, so links that form cycles end the walk.
      if (!reached.contains(target) && QFile::exists(helpFolder() + target)) {
        reached.insert(target);
        toVisit << target;
      }
    }
  }
  const QStringList all = QDir(helpFolder()).entryList({"*.html"}, QDir::Files);
  EXPECT_EQ(QSet<QString>(all.begin(), all.end()), reached);
}

// Back starts disabled on the first page. Going to a second page adds history and enables it, and
// Back returns to Contents.
TEST(HelpPages, LinksAndBackLeadBetweenPages) {
  THelpWindow window(helpFolder());
  window.showTopic(1009);
  EXPECT_FALSE(window.BackButton->isEnabled());
  window.Browser->setSource(QUrl("passwords.html"));  // as a click on a link does
  EXPECT_EQ(window.Browser->documentTitle(), "Passwords and what they protect");
  EXPECT_TRUE(window.BackButton->isEnabled());
  window.BackButton->click();
  EXPECT_EQ(window.Browser->documentTitle(), "Contents");
}

// With no pages in the folder, the browser shows the folder that was searched.
TEST(HelpPages, MissingPagesSayWhereTheyWereLookedFor) {
  THelpWindow window("/nonexistent/help/");
  window.showTopic(911);
  EXPECT_TRUE(window.Browser->toPlainText().contains("/nonexistent/help/"));
}

// The pages are copied into the temporary program folder's help/ folder, because the window is
// expected to look there. topicAfter returns the visible help window's title, or an empty string
// if none is shown.
TEST_F(HelpMenuTest, HelpCommandsAndF1OpenTheTopics) {
  ASSERT_TRUE(QDir(folder.path()).mkpath("help"));
  for (const QString& page : QDir(helpFolder()).entryList({"*.html"}, QDir::Files)) {
    ASSERT_TRUE(QFile::copy(helpFolder() + page, folder.path() + "/help/" + page));
  }
  const auto topicAfter = [this](const std::function<void()>& command) {
    command();
    auto* help = window->findChild<THelpWindow*>();
    return help && help->isVisible() ? help->Browser->documentTitle() : QString();
  };
  EXPECT_EQ(topicAfter([&] { window->menuAction("TechnicalSupport1Click")->trigger(); }), "Technical Support");
  EXPECT_EQ(topicAfter([&] { window->menuAction("FrequentlyAskedQuestions1Click")->trigger(); }),
            "Frequently Asked Questions");
  EXPECT_EQ(topicAfter([&] { window->menuAction("Contents1Click")->trigger(); }), "Contents");
  // Moving to the FAQ first means that Contents after F1 shows F1 opened that topic, not just
  // raising the window.
  window->findChild<THelpWindow*>()->Browser->setSource(QUrl("faq.html"));
  window->show();
  // The window is made active so the F1 key press reaches its shortcut.
  QApplication::setActiveWindow(window.get());
  EXPECT_EQ(topicAfter([&] { QTest::keyClick(window.get(), Qt::Key_F1); }), "Contents");
  // One help window, reused.
  EXPECT_EQ(window->findChildren<THelpWindow*>().size(), 1);
}

}  // namespace
}  // namespace velmora::app
