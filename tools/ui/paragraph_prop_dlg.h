#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "tools/core/paragraph_units.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace velmora::richtext {
class TWPRichText;
}

namespace velmora::toolsui {

// "Paragraph Properties": the indents and spacing of the paragraph at the
// caret (or of the selected paragraphs). The values are held in twips; the
// indents are shown in inches or centimetres, the spacing in points. Every
// change of a box's text is read back into its value at once, so the values
// always have the precision of the texts shown.
class TParagraphPropDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TParagraphPropDlg(richtext::TWPRichText& editor, QWidget* parent = nullptr);

  QLineEdit *FirstIndent = nullptr, *LeftIndent = nullptr, *RightIndent = nullptr;
  QLineEdit *SpaceBeforePts = nullptr, *SpaceAfterPts = nullptr, *LineHeightPts = nullptr;
  QComboBox* ComboBox1 = nullptr;         // "Inch", "Cm"
  QComboBox* FirstIndentCombo = nullptr;  // "Same as Left Indent", "Indented by"
  QPushButton* Okbutton = nullptr;
  QPushButton* CancelButton = nullptr;

  // The value of a box in twips, as last read from its text.
  int32_t value(const QLineEdit* box) const;

  // The decimal separator of the texts; the user's locale unless a test sets it.
  char DecimalSeparator;

  // Shows the message of a text that is not a number; a test may replace it.
  std::function<void(const QString&)> ShowConversionError;

  void FormShow();
  void EditChange(QLineEdit* box);
  void ComboBox1Change();
  void FirstIndentComboClick();
  // Writes the values to the editor and closes with OK; while a box holds a
  // text that is not a number, says so and stays open on that box.
  void OkbuttonClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Box {
    QLineEdit* edit;
    int32_t twips;
    bool valid;  // the text shown is a number
  };
  void createControls();
  QLineEdit* addBox(QGridLayout* grid, const char* name, const char* label, int row, int column);
  Box* boxOf(const QLineEdit* edit);
  tools::IndentUnit unit() const;
  bool sameAsLeft() const;
  void fillBoxes();
  void setHints();
  void reportIfInvalid(QLineEdit* edit);

  richtext::TWPRichText& m_editor;
  std::array<Box, 6> m_boxes{};
  bool m_reporting = false;
  bool m_justReported = false;  // until the events of this input are handled
};

}  // namespace velmora::toolsui
