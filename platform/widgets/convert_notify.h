#pragma once
#include <QLabel>
#include <QWidget>

namespace velmora::platformui {

// The progress window of the long walks over the entries (conversion, search,
// export): no buttons, on top, centred on the screen, shown without waiting.
class TConvertNotify : public QWidget {
  Q_OBJECT
 public:
  TConvertNotify();

  QLabel* WhatAmIdoing = nullptr;  // the operation, such as "Searching..."
  QLabel* Status = nullptr;        // the current item, such as "Processing entry for " and a date

  // Sets both labels, shows the window the first time, and lets the window
  // system repaint before the walk goes on.
  void report(const QString& operation, const QString& item);
};

}  // namespace velmora::platformui
