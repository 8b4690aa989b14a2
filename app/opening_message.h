#pragma once
#include <QCheckBox>
#include <QDialog>

namespace velmora::app {

// The notice shown at start until the user asks not to see it again.
class TShowOpeningMessage : public QDialog {
  Q_OBJECT
 public:
  explicit TShowOpeningMessage(QWidget* parent = nullptr);
  QCheckBox* DontShowAgain = nullptr;

  // Shows the notice modally; true when "Do not show this message again" was checked.
  static bool showModal(QWidget* parent);
};

}  // namespace velmora::app
