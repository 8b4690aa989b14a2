#pragma once
#include <QDialog>

#include "platform/base/version.h"

namespace velmora::app {

// "Version " followed by this is shown by the about box and the configuration report.
inline const char* const VersionText = base::kVersionText;

// The about box: program name, build width and version, with an OK button.
class TSplashform : public QDialog {
  Q_OBJECT
 public:
  explicit TSplashform(QWidget* parent = nullptr);
  static void showModal(QWidget* parent);
};

}  // namespace velmora::app
