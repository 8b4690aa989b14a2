// The diary window's insertion tools: the paragraph dialog, the symbol selector
// and the picture browser.

#include <QApplication>
#include <QToolButton>

#include "app/main_screen.h"
#include "platform/base/units.h"
#include "platform/widgets/message_boxes.h"
#include "tools/ui/image_browser.h"
#include "tools/ui/paragraph_prop_dlg.h"
#include "tools/ui/symbol_selector.h"

namespace velmora::app {

// Each tool button is enabled and tied to its handler here. The tests click these buttons and
// check isEnabled.
void TMainScreen::connectToolButtons() {
  ParagraphSetupButton->setEnabled(true);
  connect(ParagraphSetupButton, &QToolButton::clicked, this, [this] { ParagraphSetupButtonClick(); });
  SymbolSelectorButton->setEnabled(true);
  connect(SymbolSelectorButton, &QToolButton::clicked, this, [this] { SymbolSelectorButtonClick(); });
  PasteGraphicButton->setEnabled(true);
  connect(PasteGraphicButton, &QToolButton::clicked, this, [this] { PasteGraphicButtonClick(); });
}

// The result of exec is not read. Since the handler does nothing else, any change to the entry
// comes through the dialog, which works on WPRichText1 itself.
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
  if (!inserted && WPRichText1->changesAllowed()) {
    platformui::ErrorBox("The entry uses too many fonts to add " + dialog.chosenFont() + ".");
  }
  QApplication::processEvents();
}

void TMainScreen::PasteGraphicButtonClick() {
  toolsui::TImageBrowser dialog(this, Metafiles);
  if (!PictureFolder.isEmpty()) dialog.setDirectory(PictureFolder);
  platformui::CenterForm(dialog);
  const bool chosen = dialog.exec() == QDialog::Accepted;
  // The folder is kept even after Cancel, so the next browse opens where the user left off.
  PictureFolder = dialog.directory();
  const toolsui::BrowserPicture& picture = dialog.Picture();
  // Nothing is inserted after Cancel, without a picture, or when the entry takes no changes.
  if (!chosen || picture.isNull() || !WPRichText1->changesAllowed()) return;
  if (picture.isMetafile()) {
    // A metafile's pixel size becomes twips at 96 pixels to 1440 twips. For example, 96 by 48
    // pixels becomes 1440 by 720 twips.
    WPRichText1->InsertMetafile(picture.metafile, base::mulDiv(picture.size.width(), 1440, 96),
                                base::mulDiv(picture.size.height(), 1440, 96));
  } else {
    WPRichText1->InsertGraphic(picture.bitmap, 0, 0);
  }
  // Changed marks the entry as unsaved, which pending() reports in the tests.
  WPRichText1->Changed();
}

}  // namespace velmora::app
