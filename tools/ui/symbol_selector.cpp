/*
 * A dialog that shows codes 32 to 255 of a symbol font as a grid and records the chosen code and
 * font. The constructor builds the controls and loads the font list once, under a wait cursor,
 * from a FontSource function, which defaults to installedSymbolFonts. Clicking a cell stores the
 * code as a single byte in m_char, changing the font stores its family in m_font, and Ok accepts.
 * insertSymbol then adds that font to the editor marked with symbol charset and types the byte as
 * its code page 1252 character.
 */
#include "tools/ui/symbol_selector.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/base/cp1252.h"
#include "richtext/widgets/wp_rich_text.h"
#include "tools/ui/symbol_fonts.h"

namespace velmora::toolsui {
namespace {

// The list has 224 items; row r stands for code 32 + r.
constexpr int kFirstCode = 32, kLastCode = 255;
constexpr int kColumns = 15;
constexpr int kItemHeight = 26;
constexpr uint8_t kSymbolCharset = 2;

// The hourglass while the fonts are measured.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TSymbolSelector::TSymbolSelector(QWidget* parent, FontSource symbolFonts)
    : QDialog(parent), m_symbolFonts(symbolFonts ? std::move(symbolFonts) : FontSource(installedSymbolFonts)) {
  setObjectName("SymbolSelector");
  setWindowTitle("Symbol Selector");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  createControls();
  FormCreate();
}

void TSymbolSelector::createControls() {
  Label1 = new QLabel("&Font", this);
  SymbolSets = new QComboBox(this);
  SymbolSets->setObjectName("SymbolSets");
  SymbolSets->setToolTip("Select a symbol font set");
  SymbolSets->setMinimumWidth(220);
  Label1->setBuddy(SymbolSets);
  auto* top = new QHBoxLayout;
  top->addWidget(Label1);
  top->addWidget(SymbolSets);
  top->addStretch(1);

  SymbolList = new QListWidget(this);
  SymbolList->setObjectName("SymbolList");
  // Filled down the columns like a multi-column list box, scrolling sideways.
  SymbolList->setFlow(QListView::TopToBottom);
  SymbolList->setWrapping(true);
  SymbolList->setResizeMode(QListView::Adjust);
  SymbolList->setUniformItemSizes(true);
  SymbolList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    // Qt reaches a symbol font's glyph through the code itself (0xF000 + code
    // in the font's character map), not through code page 1252.
    auto* item = new QListWidgetItem(QString(QChar(code)), SymbolList);
    item->setTextAlignment(Qt::AlignCenter);
  }
  connect(SymbolList, &QListWidget::currentRowChanged, this, [this] { SymbolListClick(); });
  connect(SymbolList, &QListWidget::itemDoubleClicked, this, [this] { SymbolListDblClick(); });
  connect(SymbolSets, &QComboBox::currentIndexChanged, this, [this] { SymbolSetsClick(); });

  CopyCharButton = new QPushButton("Ok", this);
  CopyCharButton->setObjectName("CopyCharButton");
  CopyCharButton->setDefault(true);
  CopyCharButton->setToolTip("Copy the selected symbol to the label");
  OKButton = new QPushButton("Cancel", this);
  OKButton->setObjectName("OKButton");
  connect(CopyCharButton, &QPushButton::clicked, this, [this] { CopyCharButtonClick(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(CopyCharButton);
  bottom->addWidget(OKButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(SymbolList, 1);
  layout->addLayout(bottom);
  // The width of 528 is used again in the column-width computation below; the two must change
  // together.
  setFixedSize(528, 369);
  // Fifteen columns fill the list's width.
  const int columnWidth = (528 - 2 * layout->contentsMargins().left() - 2 * SymbolList->frameWidth()) / kColumns;
  SymbolList->setGridSize(QSize(columnWidth, kItemHeight));
}

void TSymbolSelector::FormCreate() {
  WaitCursor hourglass;
  LoadFontsList();
}

void TSymbolSelector::LoadFontsList() {
  // With the combo blocked, SymbolSetsClick does not run while it is refilled, so the list's font
  // is set explicitly further down.
  const QSignalBlocker quiet(SymbolSets);
  SymbolSets->clear();
  QStringList fonts = m_symbolFonts();
  fonts.sort(Qt::CaseInsensitive);
  // Sorting first puts equal names next to each other; removeDuplicates drops only exact
  // duplicates, so names differing in case all stay.
  fonts.removeDuplicates();
  SymbolSets->addItems(fonts);
  if (fonts.isEmpty()) return;
  SymbolSets->setCurrentIndex(0);
  for (int i = 0; i < fonts.size(); ++i) {
    // The first family containing "WINGDING" in any case is preselected; otherwise the first
    // family stays selected.
    if (fonts[i].toUpper().contains("WINGDING")) {
      SymbolSets->setCurrentIndex(i);
      break;
    }
  }
  QFont font(SymbolSets->currentText());
  font.setPixelSize(18);
  SymbolList->setFont(font);
  // SymbolList's signals are not blocked, so this runs SymbolListClick and sets m_char to the
  // space and m_font to the list's family.
  SymbolList->setCurrentRow(0);
}

int TSymbolSelector::exec() {
  // With no fonts loaded, only the message is shown and the dialog reports Rejected without ever
  // opening.
  if (SymbolSets->count() == 0) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), "No Symbol fonts installed", QMessageBox::Ok,
                    parentWidget());
    box.exec();
    setResult(Rejected);
    return Rejected;
  }
  return QDialog::exec();
}

void TSymbolSelector::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormActivate runs on the first show only.
  if (!m_activated) FormActivate();
}

void TSymbolSelector::FormActivate() {
  m_activated = true;
  SymbolListClick();
}

void TSymbolSelector::SymbolSetsClick() {
  QFont font = SymbolList->font();
  font.setFamily(SymbolSets->currentText());
  SymbolList->setFont(font);
  // Only the font changes here; m_char keeps the last code chosen.
  m_font = SymbolSets->currentText();
}

void TSymbolSelector::SymbolListClick() {
  const int row = SymbolList->currentRow();
  if (row < 0) return;
  // The row gives the byte; row 33, for example, is code 65. Codes above 127 keep their byte value
  // through the char cast.
  m_char = std::string(1, static_cast<char>(kFirstCode + row));
  m_font = SymbolList->font().family();
}

void TSymbolSelector::CopyCharButtonClick() {
  // Accepts if a font or a character has been recorded.
  if (!m_font.isEmpty() || !m_char.empty()) accept();
}

bool insertSymbol(richtext::TWPRichText& editor, const QString& fontName, const std::string& character) {
  // Returns false, changing nothing, when the editor refuses changes or no character was chosen.
  if (!editor.changesAllowed() || character.empty()) return false;
  // Font names in the editor's table are code page 1252 text, and a negative index means the font
  // could not be added.
  const int font = editor.AddFont(base::utf8ToCp1252(fontName.toStdString()));
  if (font < 0) return false;
  // Marking the table entry with charset 2 is what flags the font as a symbol font.
  editor.Header().fonts[font].charset = kSymbolCharset;
  richtext::TAttr attr = editor.GetInputAttr();
  attr.font = static_cast<decltype(attr.font)>(font);
  editor.SetInputAttr(attr);
  // The stored byte is converted through code page 1252 to a code point before input, so byte 0x41
  // becomes U+0041.
  editor.InputSymbol(QString::fromStdU32String(base::cp1252ToCodePoints(character)));
  editor.Refresh();
  return true;
}

}  // namespace velmora::toolsui
