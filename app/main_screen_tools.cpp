// The diary window's insertion tools: the paragraph dialog and the symbol selector.

#include <QApplication>
#include <QToolButton>

#include "app/main_screen.h"
#include "platform/widgets/message_boxes.h"
#include "tools/ui/paragraph_prop_dlg.h"
#include "tools/ui/symbol_selector.h"

namespace velmora::app {

void TMainScreen::connectToolButtons() {
  ParagraphSetupButton->setEnabled(true);
  connect(ParagraphSetupButton, &QToolButton::clicked, this, [this] { ParagraphSetupButtonClick(); });
  SymbolSelectorButton->setEnabled(true);
  connect(SymbolSelectorButton, &QToolButton::clicked, this, [this] { SymbolSelectorButtonClick(); });
}

void TMainScreen::ParagraphSetupButtonClick() {
  toolsui::TParagraphPropDlg dialog(*WPRichText1, this);
  platformui::CenterForm(dialog);
  dialog.exec();
}

void TMainScreen::SymbolSelectorButtonClick() {
  toolsui::TSymbolSelector dialog(this, SymbolFonts);
  platformui::CenterForm(dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  const bool inserted = toolsui::insertSymbol(*WPRichText1, dialog.chosenFont(), dialog.chosenChar());
  // A read-only entry refuses quietly, as typing does; a full font table is worth a word.
  if (!inserted && WPRichText1->ChangesAllowed()) {
    platformui::ErrorBox("The entry uses too many fonts to add " + dialog.chosenFont() + ".");
  }
  QApplication::processEvents();
}

}  // namespace velmora::app
