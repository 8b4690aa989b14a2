#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velmora::richtext {
class TWPRichText;
}

namespace velmora::toolsui {

// "Symbol Selector": one character (32 to 255) of an installed symbol font.
// After the dialog ends with OK, chosenFont() and chosenChar() are the choice.
class TSymbolSelector : public QDialog {
  Q_OBJECT
 public:
  // Lists the fonts `symbolFonts` returns (the installed symbol fonts unless
  // a test gives others).
  using FontSource = std::function<QStringList()>;
  explicit TSymbolSelector(QWidget* parent = nullptr, FontSource symbolFonts = {});

  // With no symbol font, says "No Symbol fonts installed" and ends with
  // Cancel at once, without showing the dialog.
  int exec() override;

  QLabel* Label1 = nullptr;
  QComboBox* SymbolSets = nullptr;        // the symbol fonts, sorted
  QListWidget* SymbolList = nullptr;      // the characters 32 to 255 in the chosen font
  QPushButton* CopyCharButton = nullptr;  // "Ok"
  QPushButton* OKButton = nullptr;        // "Cancel"

  const QString& chosenFont() const { return m_font; }
  // One byte of code page 1252 (the code in the symbol font); empty until taken.
  const std::string& chosenChar() const { return m_char; }

  void FormCreate();
  void LoadFontsList();
  void FormActivate();
  void SymbolSetsClick();
  void SymbolListClick();
  void SymbolListDblClick() { CopyCharButtonClick(); }
  void CopyCharButtonClick();
  void OkButtonClick() { reject(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();

  FontSource m_symbolFonts;
  QString m_font;
  std::string m_char;
  bool m_activated = false;
};

// Inserts `character` at the editor's caret in the symbol font `fontName`:
// the font joins the document's font table (marked as a symbol font, so that
// other programs read the code untranslated) and becomes the font of the
// input attribute, so text typed afterwards continues in it. False, with
// nothing changed, when the editor refuses changes or its font table is full.
bool insertSymbol(richtext::TWPRichText& editor, const QString& fontName, const std::string& character);

}  // namespace velmora::toolsui
