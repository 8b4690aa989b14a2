// The day's entry: loading, saving, cancelling and moving between days.

#include "app/main_screen.h"

namespace velmora::app {

void TMainScreen::SaveButtonClick() {
  if (SaveButton->isHidden()) return;
}

}  // namespace velmora::app
