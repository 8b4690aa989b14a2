#pragma once
#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace velmora::app {

// The page of the help folder that a help context number opens: 1009 the
// contents, 1012 technical support, 911 the frequently asked questions; any
// other number opens the contents.
QString helpTopicPage(int context);

// The help window: the program's help pages (HTML files in the program
// folder's "help/" folder) in a browser whose links lead from page to page.
class THelpWindow : public QWidget {
  Q_OBJECT
 public:
  // helpFolder ends in '/'.
  explicit THelpWindow(QString helpFolder, QWidget* parent = nullptr);

  // Shows the page of a context number; a missing page shows where the pages
  // were looked for instead.
  void showTopic(int context);

  // Opens the one help window of the program (creating it on first use) at
  // the page of a context number, and brings it to the front. The window
  // belongs to owner, so it never keeps the program running after the diary
  // window closes.
  static THelpWindow* showHelpTopic(QWidget* owner, const QString& helpFolder, int context);

  QTextBrowser* Browser = nullptr;
  QToolButton *ContentsButton = nullptr, *BackButton = nullptr, *ForwardButton = nullptr;

 private:
  QString m_helpFolder;
};

}  // namespace velmora::app
