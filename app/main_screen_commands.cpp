// The commands of the buttons beside the toolbar.

#include <QToolButton>

#include "app/main_screen.h"

namespace velmora::app {

void TMainScreen::connectPanel2Buttons() {
  const std::pair<QToolButton*, void (TMainScreen::*)()> commands[] = {
      {CalendarButton, &TMainScreen::CalendarButtonClick},
  };
  for (auto [button, handler] : commands) {
    button->setEnabled(true);
    connect(button, &QToolButton::clicked, this, handler);
  }
}

}  // namespace velmora::app
