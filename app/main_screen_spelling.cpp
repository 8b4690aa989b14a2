// The diary window's spelling commands: the spell check dialog from the menu
// and the toolbar.

#include <QScreen>

#include "app/main_screen.h"
#include "platform/widgets/message_boxes.h"
#include "spell/ui/spell_check_dialog.h"

namespace velmora::app {

namespace {

// The dialog opens where the user last left it; the first time, centred.
constexpr const char* kSpellCheckPlacement = "TSpellCheckDialog_Placement";
// Whether unknown words are marked while typing: a key of its own.
constexpr const char* kSpellingSection = "Spelling";
constexpr const char* kAsYouTypeKey = "CheckAsYouType";

void placeSpellCheckDialog(QWidget& dialog, const ini::ProfileFile& file) {
  const int left = file.readInteger(kSpellCheckPlacement, "Left", -1);
  const int top = file.readInteger(kSpellCheckPlacement, "Top", -1);
  if (left < 0 || top < 0) return platformui::CenterForm(dialog);
  const QScreen* s = dialog.screen();
  const QSize area = s ? s->geometry().size() : QSize(1024, 768);
  dialog.move(fitToScreen(QRect(QPoint(left, top), dialog.frameGeometry().size()), area).topLeft());
}

}  // namespace

void TMainScreen::createSpelling() {
  // Alt+S is Spell Check's: a menu's accelerators come before a button's
  // letter, and two owners of one key would leave it to neither. The Save
  // button keeps Ctrl+S.
  SaveButton->setShortcut(QKeySequence());
  m_spelling = std::make_unique<spellui::TSpellAsYouType>(m_setting.programDir, *WPRichText1);
  const bool asYouType = preferencesFile().readFlag(kSpellingSection, kAsYouTypeKey, true);
  menuAction("CheckSpellingAsYouType1Click")->setChecked(asYouType);
  m_spelling->setEnabled(asYouType);
}

void TMainScreen::CheckSpellingAsYouType1Click() {
  const bool on = menuAction("CheckSpellingAsYouType1Click")->isChecked();
  m_spelling->setEnabled(on);
  auto file = preferencesFile();
  const base::Status saved = file.writeValues({{kSpellingSection, kAsYouTypeKey, on ? "1" : "0"}});
  if (!saved.isOk()) platformui::ErrorBox(QString::fromStdString(saved.message()));
}

void TMainScreen::SpellCheck1Click() {
  spellui::TSpellCheckDialog dialog(m_setting.programDir, this);
  dialog.Editor = WPRichText1;
  auto file = preferencesFile();
  placeSpellCheckDialog(dialog, file);
  dialog.exec();
  m_spelling->dictionariesChanged();  // words may have been added
  // A place that cannot be stored is not worth a message: the dialog is
  // centred next time, and VM.INI's own failures show when it is saved.
  const QRect r = dialog.frameGeometry();
  const std::string section = kSpellCheckPlacement;
  file.writeValues({{section, "Left", std::to_string(r.left())},
                    {section, "Top", std::to_string(r.top())},
                    {section, "Right", std::to_string(r.left() + r.width())},
                    {section, "Bottom", std::to_string(r.top() + r.height())}})
      .ignoreError();
}

void TMainScreen::WPToolBar2IconSelection(int kind, int group, int number) {
  if (kind == 6 && group == richtext::kGroupEdit && number == 8) SpellCheck1Click();
}

}  // namespace velmora::app
