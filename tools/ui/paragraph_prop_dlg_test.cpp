/*
 * Tests for the dialog against a real rich-text editor that holds two paragraphs with the caret in
 * the first. The fixture's open() writes six values straight into the current paragraph, fixes the
 * separator to '.', collects error messages in a list instead of showing boxes, and calls FormShow
 * without showing the dialog. type() replaces a box's text keystroke by keystroke, so EditChange
 * sees every intermediate text. Expected numbers follow 1440 twips per inch and 20 twips per
 * point.
 */
#include "tools/ui/paragraph_prop_dlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "richtext/widgets/wp_rich_text.h"

namespace velmora::toolsui {
namespace {

using richtext::TParagraph;

class ParagraphPropDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // "\r" splits the text into the two paragraphs that the OK test walks.
    editor.InputString("one\rtwo");
    editor.SetCPPosition(0);
  }
  // Opens the dialog on the paragraph at the caret with these values.
  void open(int32_t first, int32_t left, int32_t right, int32_t before, int32_t after, int32_t line) {
    TParagraph* par = editor.currentParagraph();
    par->firstIndent = first;
    par->leftIndent = left;
    par->rightIndent = right;
    par->spaceBefore = before;
    par->spaceAfter = after;
    par->lineSpacing = line;
    // A fixed '.' keeps the expected texts independent of the machine's locale.
    dialog.DecimalSeparator = '.';
    dialog.ShowConversionError = [this](const QString& text) { errors << text; };
    dialog.FormShow();
  }
  // With the text selected, the first key replaces it, and each later key triggers another parse.
  static void type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  richtext::TWPRichText editor;
  TParagraphPropDlg dialog{editor};
  QStringList errors;
};

TEST_F(ParagraphPropDlgTest, ShowsTheParagraphInInchesAndPoints) {
  // 720 twips is 0.50 in and 240 twips is 12 pt. A right indent of 100 twips is 0.069 in, shown as
  // "0.07".
  open(720, 720, 100, 240, 0, 250);
  EXPECT_EQ(dialog.windowTitle(), "Paragraph Properties");
  EXPECT_EQ(dialog.ComboBox1->currentText(), "Inch");
  EXPECT_EQ(dialog.FirstIndentCombo->currentText(), "Same as Left Indent");
  EXPECT_FALSE(dialog.FirstIndent->isEnabled());
  EXPECT_EQ(dialog.LeftIndent->text(), "0.50");
  EXPECT_EQ(dialog.RightIndent->text(), "0.07");
  EXPECT_EQ(dialog.SpaceBeforePts->text(), "12");
  EXPECT_EQ(dialog.LineHeightPts->text(), "12");
  // The values are read back from the texts shown.
  EXPECT_EQ(dialog.value(dialog.RightIndent), 101);
  // 250 twips is 12.5 pt, shown as "12", which reads back as 12 × 20 = 240.
  EXPECT_EQ(dialog.value(dialog.LineHeightPts), 240);
  EXPECT_EQ(dialog.LeftIndent->toolTip(), "Specify left indent for the paragraph in inches");
}

TEST_F(ParagraphPropDlgTest, CentimetresRefillTheIndentsAndTheHints) {
  // A first indent of 360 differs from a left indent of 720, so "Indented by" is chosen.
  open(360, 720, 0, 0, 0, 0);
  EXPECT_EQ(dialog.FirstIndentCombo->currentText(), "Indented by");
  EXPECT_TRUE(dialog.FirstIndent->isEnabled());
  dialog.ComboBox1->setCurrentIndex(1);
  // 720 twips is 0.5 in, which is 1.27 cm; 360 twips is 0.635 cm, shown as "0.64".
  EXPECT_EQ(dialog.LeftIndent->text(), "1.27");
  EXPECT_EQ(dialog.FirstIndent->text(), "0.64");
  EXPECT_EQ(dialog.SpaceBeforePts->text(), "0");
  EXPECT_EQ(dialog.FirstIndent->toolTip(), "Specify first line indent for the paragraph in centimeters");
  EXPECT_EQ(dialog.value(dialog.LeftIndent), 720);
}

TEST_F(ParagraphPropDlgTest, SameAsLeftIndentMovesTheFirstIndentAlong) {
  open(0, 0, 0, 0, 0, 0);
  type(dialog.LeftIndent, "1.5");
  // The text is copied exactly as typed, and 1.5 × 1440 gives 2160.
  EXPECT_EQ(dialog.FirstIndent->text(), "1.5");
  EXPECT_EQ(dialog.value(dialog.FirstIndent), 2160);
  // Once indented by its own value, the first line keeps it.
  dialog.FirstIndentCombo->setCurrentIndex(1);
  type(dialog.FirstIndent, "0.25");
  type(dialog.LeftIndent, "1");
  // 0.25 in is 360 twips; the later change to the left indent leaves it alone.
  EXPECT_EQ(dialog.value(dialog.FirstIndent), 360);
  // Back to "Same as Left Indent" takes the left indent's text again.
  dialog.FirstIndentCombo->setCurrentIndex(0);
  EXPECT_EQ(dialog.FirstIndent->text(), "1");
  EXPECT_FALSE(dialog.FirstIndent->isEnabled());
}

TEST_F(ParagraphPropDlgTest, OkWritesTheValuesToTheSelectedParagraphs) {
  open(0, 0, 0, 0, 0, 0);
  // With everything selected, OK writes to both paragraphs.
  editor.SelectAll();
  QSignalSpy changes(&editor, &richtext::TWPRichText::OnChange);
  dialog.FirstIndentCombo->setCurrentIndex(1);
  type(dialog.FirstIndent, "-0.25");
  type(dialog.LeftIndent, "0.5");
  type(dialog.RightIndent, "1");
  type(dialog.SpaceBeforePts, "6");
  type(dialog.SpaceAfterPts, "3");
  type(dialog.LineHeightPts, "14");
  dialog.Okbutton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  for (int i = 0; i < 2; ++i) {
    const TParagraph* par = editor.Document().paragraphAt(i);
    // -0.25 in is -360 twips, and likewise 0.5 in → 720, 1 in → 1440, 6 pt → 120, 3 pt → 60, 14 pt
    // → 280.
    EXPECT_EQ(par->firstIndent, -360);
    EXPECT_EQ(par->leftIndent, 720);
    EXPECT_EQ(par->rightIndent, 1440);
    EXPECT_EQ(par->spaceBefore, 120);
    EXPECT_EQ(par->spaceAfter, 60);
    EXPECT_EQ(par->lineSpacing, 280);
  }
  EXPECT_GE(changes.count(), 1);
}

TEST_F(ParagraphPropDlgTest, CancelAndAReadOnlyEditorChangeNothing) {
  open(0, 0, 0, 0, 0, 0);
  type(dialog.LeftIndent, "2");
  dialog.CancelButton->click();
  EXPECT_EQ(editor.currentParagraph()->leftIndent, 0);
  editor.setReadOnly(true);
  dialog.Okbutton->click();
  EXPECT_EQ(editor.currentParagraph()->leftIndent, 0);
}

TEST_F(ParagraphPropDlgTest, ANonNumberKeepsTheValueAndIsReported) {
  open(0, 720, 0, 240, 0, 0);
  // "1" parses to 20 twips before "x" makes the text invalid. No message appears because editing
  // never ends.
  type(dialog.SpaceBeforePts, "1x");
  EXPECT_EQ(dialog.value(dialog.SpaceBeforePts), 20);  // "1" was read before the "x"
  EXPECT_TRUE(errors.isEmpty());                       // nothing interrupts the typing
  dialog.Okbutton->click();
  EXPECT_EQ(errors, QStringList{"'1x' is not a valid floating point value"});
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(editor.currentParagraph()->spaceBefore, 240);  // nothing written yet
  // Retyping a number clears the invalid state, so the next OK writes 2 pt, which is 40 twips.
  type(dialog.SpaceBeforePts, "2");
  dialog.Okbutton->click();
  EXPECT_EQ(editor.currentParagraph()->spaceBefore, 40);
}

TEST_F(ParagraphPropDlgTest, ReturnInABoxWithANonNumberSaysSoOnce) {
  open(0, 0, 0, 0, 0, 0);
  // The dialog has to be shown and focused for Return to end the editing and press the default OK
  // button.
  dialog.show();
  dialog.activateWindow();
  dialog.LeftIndent->setFocus();
  type(dialog.LeftIndent, "-");
  // One Return both finishes editing, which reports, and clicks OK, which stays silent.
  QTest::keyClick(dialog.LeftIndent, Qt::Key_Return);
  EXPECT_EQ(errors, QStringList{"'-' is not a valid floating point value"});
  EXPECT_TRUE(dialog.isVisible());
  // Pressed again without a change, OK still says why it does not close.
  QCoreApplication::processEvents();
  dialog.Okbutton->click();
  EXPECT_EQ(errors.size(), 2);
}

TEST_F(ParagraphPropDlgTest, TheLocaleDecimalSeparatorIsUsed) {
  open(720, 720, 0, 0, 0, 0);
  dialog.DecimalSeparator = ',';
  // Refilling with ',' shows "0,50". After that, "1,25" in parses to 1.25 × 1440 = 1800.
  dialog.FormShow();
  EXPECT_EQ(dialog.LeftIndent->text(), "0,50");
  type(dialog.LeftIndent, "1,25");
  EXPECT_EQ(dialog.value(dialog.LeftIndent), 1800);
}

}  // namespace
}  // namespace velmora::toolsui
