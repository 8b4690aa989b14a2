#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velmora::app {

// "Find text from any entry": asks for the text to look for in every entry.
// The edit is empty at each opening.
class TLookForAll : public QDialog {
  Q_OBJECT
 public:
  explicit TLookForAll(QWidget* parent = nullptr);

  QLineEdit* LookForText = nullptr;
  QPushButton *OKButton = nullptr, *CancelButton = nullptr;
};

}  // namespace velmora::app
