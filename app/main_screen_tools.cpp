// The diary window's insertion tools: the paragraph dialog and the symbol selector.

#include <QToolButton>

#include "app/main_screen.h"
#include "platform/widgets/message_boxes.h"
#include "tools/ui/paragraph_prop_dlg.h"

namespace velmora::app {

void TMainScreen::connectToolButtons() {
  ParagraphSetupButton->setEnabled(true);
  connect(ParagraphSetupButton, &QToolButton::clicked, this, [this] { ParagraphSetupButtonClick(); });
}

void TMainScreen::ParagraphSetupButtonClick() {
  toolsui::TParagraphPropDlg dialog(*WPRichText1, this);
  platformui::CenterForm(dialog);
  dialog.exec();
}

}  // namespace velmora::app
