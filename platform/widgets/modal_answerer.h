#pragma once
// For widget tests: answers the modal windows that a command opens, in order,
// and records what each one said.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace velmora::platformui {

class ModalAnswerer {
 public:
  // What to do with the next modal window: given it, close it somehow.
  using Answer = std::function<void(QWidget*)>;

  static Answer accept() {
    return [](QWidget* w) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        (yes ? yes : ok)->click();
      } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->accept();
      }
    };
  }
  static Answer reject() {
    return [](QWidget* w) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->button(QMessageBox::No)) {
        box->button(QMessageBox::No)->click();
      } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->reject();
      }
    };
  }

  ModalAnswerer() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start(5);
  }

  // Answers to give, in order; windows beyond the list are accepted.
  void then(Answer answer) { m_answers.push_back(std::move(answer)); }

  // Text of each window answered: a message box's text, or a dialog's title.
  const QStringList& seen() const { return m_seen; }

 private:
  void poll() {
    QWidget* w = QApplication::activeModalWidget();
    // A window answered before may become the active one again while a window
    // it opened closes; it was answered already.
    if (!w) return;
    for (const auto& answered : m_answered) {
      if (answered.data() == w) return;
    }
    m_answered.emplace_back(w);
    auto* box = qobject_cast<QMessageBox*>(w);
    m_seen << (box ? box->text() : w->windowTitle());
    Answer answer = m_answers.empty() ? accept() : m_answers.front();
    if (!m_answers.empty()) m_answers.erase(m_answers.begin());
    QTimer::singleShot(0, w, [w, answer] { answer(w); });
  }

  QTimer m_timer;
  std::vector<Answer> m_answers;
  QStringList m_seen;
  std::vector<QPointer<QWidget>> m_answered;  // each becomes null when its window is destroyed
};

}  // namespace velmora::platformui
