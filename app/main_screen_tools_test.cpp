/*
 * Tests the diary window's paragraph, symbol and picture tools on a window that DiaryWindowTest
 * creates for 3 March 2003. Each test queues an answer with ModalAnswerer.then, which drives the
 * tool's dialog as a user would. The test then clicks the toolbar button and checks the dialog's
 * title, the editor's content and pending(). pending() tells whether the entry now holds unsaved
 * changes.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/diary_test_support.h"
#include "platform/widgets/modal_answerer.h"
#include "tools/ui/image_browser.h"
#include "tools/ui/paragraph_prop_dlg.h"
#include "tools/ui/symbol_selector.h"

namespace velmora::app {
namespace {

class MainScreenToolsTest : public DiaryWindowTest {
 protected:
  void SetUp() override {
    DiaryWindowTest::SetUp();
    create(QDate(2003, 3, 3));
  }
};

TEST_F(MainScreenToolsTest, ParagraphPropertiesChangeTheIndentsOfTheEntry) {
  window->WPRichText1->InputString("Dear diary");
  // Saving first leaves nothing pending, so the pending() at the end can only come from the
  // paragraph change.
  window->SaveButtonClick();
  ASSERT_FALSE(pending());
  platformui::ModalAnswerer answerer;
  answerer.then([](QWidget* w) {
    auto* dialog = qobject_cast<toolsui::TParagraphPropDlg*>(w);
    ASSERT_NE(dialog, nullptr);
    // Half an inch is 0.5 × 1440 = 720 twips, the indent the test expects.
    dialog->LeftIndent->setText("0.5");
    dialog->Okbutton->click();
  });
  ASSERT_TRUE(window->ParagraphSetupButton->isEnabled());
  window->ParagraphSetupButton->click();
  EXPECT_EQ(answerer.seen(), QStringList{"Paragraph Properties"});
  EXPECT_EQ(window->WPRichText1->currentParagraph()->leftIndent, 720);
  EXPECT_EQ(window->WPRichText1->currentParagraph()->firstIndent, 720);
  EXPECT_TRUE(pending());
}

TEST_F(MainScreenToolsTest, APastedSymbolIsTypedInItsFont) {
  // A one-font list replaces the installed fonts, so the test does not depend on the machine.
  window->SymbolFonts = [] { return QStringList{"Wingdings"}; };
  platformui::ModalAnswerer answerer;
  answerer.then([](QWidget* w) {
    auto* dialog = qobject_cast<toolsui::TSymbolSelector*>(w);
    ASSERT_NE(dialog, nullptr);
    // Row r holds character r + 32, so row 'J' - 32 = 42 selects 'J'.
    dialog->SymbolList->setCurrentRow('J' - 32);
    dialog->CopyCharButton->click();
  });
  ASSERT_TRUE(window->SymbolSelectorButton->isEnabled());
  window->SymbolSelectorButton->click();
  EXPECT_EQ(answerer.seen(), QStringList{"Symbol Selector"});
  const auto* line = window->WPRichText1->Document().paragraphAt(0)->firstLine.get();
  ASSERT_EQ(line->length, 1);
  EXPECT_EQ(line->text[0], 'J');
  // The character's attribute holds an index into the header's font table, and that font must be
  // Wingdings.
  EXPECT_EQ(window->WPRichText1->Header().fonts[line->attrs[0].font].name, "Wingdings");
  EXPECT_TRUE(pending());
}

TEST_F(MainScreenToolsTest, WithoutSymbolFontsNothingIsInserted) {
  // An empty font list raises a message instead of the selector, and leaves the entry empty and
  // not pending.
  window->SymbolFonts = [] { return QStringList{}; };
  platformui::ModalAnswerer answerer;
  window->SymbolSelectorButton->click();
  EXPECT_EQ(answerer.seen(), QStringList{"No Symbol fonts installed"});
  EXPECT_TRUE(window->WPRichText1->IsEmpty());
  EXPECT_FALSE(pending());
}

// Chooses `file` in the picture browser at `percent` and presses Ok.
platformui::ModalAnswerer::Answer choosePicture(const QString& file, int percent) {
  // value(0) yields null when the name is not listed, leaving no current item.
  return [file, percent](QWidget* w) {
    auto* browser = qobject_cast<toolsui::TImageBrowser*>(w);
    ASSERT_NE(browser, nullptr);
    browser->FileListBox1->setCurrentItem(browser->FileListBox1->findItems(file, Qt::MatchExactly).value(0));
    browser->SpinEdit1->setValue(percent);
    browser->OKButton->click();
  };
}

const richtext::TPicture* firstPicture(richtext::TWPRichText& editor) {
  // The object with serial 1 is the first inserted object. nullptr is returned when it is missing
  // or holds no picture.
  const richtext::TWPObject* obj = editor.Document().objectForCharacter(richtext::kObjectBySerial, 1);
  return obj && obj->picture ? &*obj->picture : nullptr;
}

TEST_F(MainScreenToolsTest, APictureIsInsertedAsChosenAndMarksTheEntryChanged) {
  QTemporaryDir pictures;
  // At 50 percent the halves drop: 101 × 0.5 = 50.5 becomes 50 and 75 × 0.5 = 37.5 becomes 37, as
  // checked below.
  QImage bitmap(101, 75, QImage::Format_RGB32);
  bitmap.fill(Qt::blue);
  ASSERT_TRUE(bitmap.save(pictures.filePath("blue.bmp")));
  QFile metafile(pictures.filePath("drawing.wmf"));
  ASSERT_TRUE(metafile.open(QIODevice::WriteOnly));
  metafile.write("records");
  metafile.close();
  // The metafile hooks report 96 by 48 pixels and succeed at painting, so a few arbitrary bytes
  // pass as a metafile without a real decoder.
  window->Metafiles = {[](const std::vector<uint8_t>&, QSize& size) {
                         size = QSize(96, 48);
                         return true;
                       },
                       [](QPainter&, const std::vector<uint8_t>&, const QRectF&) { return true; }};
  window->PictureFolder = pictures.path();
  platformui::ModalAnswerer answerer;
  answerer.then(choosePicture("blue.bmp", 50));
  ASSERT_TRUE(window->PasteGraphicButton->isEnabled());
  window->PasteGraphicButton->click();
  EXPECT_EQ(answerer.seen(), QStringList{"Load Image File  "});
  const richtext::TPicture* picture = firstPicture(*window->WPRichText1);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->kind, richtext::TPictureKind::Bitmap);
  EXPECT_EQ(QSize(picture->width, picture->height), QSize(50, 37));
  EXPECT_TRUE(pending());

  // Cancelling drops the bitmap, so the metafile inserted next is again the object with serial 1.
  window->CancelButtonClick();
  answerer.then(choosePicture("drawing.wmf", 100));
  window->PasteGraphicButton->click();
  picture = firstPicture(*window->WPRichText1);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->kind, richtext::TPictureKind::Metafile);
  const richtext::TWPObject* obj = window->WPRichText1->Document().objectForCharacter(richtext::kObjectBySerial, 1);
  EXPECT_EQ(obj->width, 1440);  // 96 pixels make an inch
  // 48 pixels is half an inch, so 720 twips.
  EXPECT_EQ(obj->height, 720);
}

}  // namespace
}  // namespace velmora::app
