/*
 * Maps help context numbers to HTML pages in a help folder and shows them in a window holding a
 * QTextBrowser with Contents, Back and Forward buttons. The browser's history signals switch Back
 * and Forward on and off, and each page change puts the page title into the window title.
 * showTopic loads a page, or a message naming the folder when the file is missing. showHelpTopic
 * keeps one window in a static QPointer and reuses it while it lives with the same owner.
 */
#include "app/help_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/widgets/message_boxes.h"

namespace velmora::app {

// 1009 needs no case of its own: it reaches the default, as does any unknown number.
QString helpTopicPage(int context) {
  switch (context) {
    case 1012: return "support.html";
    case 911: return "faq.html";
    default: return "contents.html";
  }
}

THelpWindow::THelpWindow(QString helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_helpFolder(std::move(helpFolder)) {
  setObjectName("HelpWindow");
  setWindowTitle("Velmora Help");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* row = new QHBoxLayout;
  // The lambda writes the new button through a reference to the member pointer, so each member is
  // set.
  auto button = [&](QToolButton*& b, const char* name, const char* caption) {
    b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    row->addWidget(b);
  };
  button(ContentsButton, "ContentsButton", "&Contents");
  button(BackButton, "BackButton", "&Back");
  button(ForwardButton, "ForwardButton", "&Forward");
  row->addStretch(1);
  layout->addLayout(row);
  Browser = new QTextBrowser(this);
  Browser->setObjectName("Browser");
  Browser->setOpenExternalLinks(true);  // a web address opens in the desktop's browser
  layout->addWidget(Browser, 1);
  // Both stay disabled until the browser reports history through the signals connected below.
  BackButton->setEnabled(false);
  ForwardButton->setEnabled(false);
  connect(ContentsButton, &QToolButton::clicked, this, [this] { showTopic(1009); });
  connect(BackButton, &QToolButton::clicked, Browser, &QTextBrowser::backward);
  connect(ForwardButton, &QToolButton::clicked, Browser, &QTextBrowser::forward);
  connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, ForwardButton, &QToolButton::setEnabled);
  connect(Browser, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle("Velmora Help - " + Browser->documentTitle()); });
  resize(640, 560);
}

void THelpWindow::showTopic(int context) {
  const QString page = m_helpFolder + helpTopicPage(context);
  if (!QFileInfo(page).isFile()) {
    // The folder path is HTML-escaped so characters such as '<' or '&' in it show as written.
    Browser->setHtml("<h2>The help pages are missing</h2><p>They were looked for in " + m_helpFolder.toHtmlEscaped() +
                     ". Installing Velmora again puts them there.</p>");
    // Resets the title, since the last page's title no longer matches what is shown.
    setWindowTitle("Velmora Help");
    return;
  }
  Browser->setSource(QUrl::fromLocalFile(page));
}

THelpWindow* THelpWindow::showHelpTopic(QWidget* owner, const QString& helpFolder, int context) {
  // QPointer becomes null when the window is deleted, for example with its owner. The next call
  // then builds a new one. A call with a different owner also builds a new window.
  static QPointer<THelpWindow> window;
  if (!window || window->parentWidget() != owner) {
    window = new THelpWindow(helpFolder, owner);
    // Only a newly built window is centred, so a reused one keeps the place the user gave it.
    platformui::CenterForm(*window);
  }
  window->showTopic(context);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace velmora::app
