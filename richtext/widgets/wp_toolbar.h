#pragma once
// TWPToolBar: the formatting toolbar above an editor. Drop-down boxes (font
// name, size, text and background colour) and groups of two-state picture
// buttons. A click or a choice becomes a command on the bound editor; after
// every caret or selection move the editor's state comes back to the boxes
// and buttons, so the toolbar shows the formatting in force at the caret.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <set>
#include <vector>

#include "richtext/widgets/editor_binding.h"
#include "richtext/widgets/toolbar_buttons.h"

class QComboBox;
class QButtonGroup;
class QToolButton;

namespace velmora::richtext {

class ColourBox;

enum TFontChoice { fsPrinterFonts, fsScreenFonts };

class TWPToolBar : public QWidget, public EditorBinding::Observer {
  Q_OBJECT
  Q_PROPERTY(uint sel_ListBoxes READ selListBoxes WRITE setSelListBoxes)
  Q_PROPERTY(uint sel_StatusIcons READ selStatusIcons WRITE setSelStatusIcons)
  Q_PROPERTY(uint sel_ActionIcons READ selActionIcons WRITE setSelActionIcons)
  Q_PROPERTY(uint sel_DatabaseIcons READ selDatabaseIcons WRITE setSelDatabaseIcons)
  Q_PROPERTY(uint sel_EditIcons READ selEditIcons WRITE setSelEditIcons)
  Q_PROPERTY(int FontSizeFrom READ fontSizeFrom WRITE setFontSizeFrom)
  Q_PROPERTY(int FontSizeTo READ fontSizeTo WRITE setFontSizeTo)
  Q_PROPERTY(int WidthBetweenGroups READ widthBetweenGroups WRITE setWidthBetweenGroups)
  Q_PROPERTY(QStringList Hints READ hints WRITE setHints)

 public:
  // Raised for every button click before the editor acts: kind 6 when the
  // button went down, 7 when it went up, then its group and number.
  std::function<void(TWPToolBar& sender, int kind, int group, int number)> OnIconSelection;
  // Raised for every box choice: kind 1 font name, 2 size, 3 text colour,
  // 4 background colour, and the chosen entry's text.
  std::function<void(TWPToolBar& sender, int kind, const QString& value)> OnSelection;

  explicit TWPToolBar(QWidget* parent = nullptr);
  ~TWPToolBar() override;

  SelSet selListBoxes() const { return m_listBoxes; }
  SelSet selStatusIcons() const { return m_sets.status; }
  SelSet selActionIcons() const { return m_sets.action; }
  SelSet selDatabaseIcons() const { return m_sets.database; }
  SelSet selEditIcons() const { return m_sets.edit; }
  // Each setter rebuilds the toolbar, boxes and buttons, at once.
  void setSelListBoxes(SelSet set);
  void setSelStatusIcons(SelSet set);
  void setSelActionIcons(SelSet set);
  void setSelDatabaseIcons(SelSet set);
  void setSelEditIcons(SelSet set);
  TFontChoice fontChoice() const { return m_fontChoice; }
  void setFontChoice(TFontChoice choice);
  int fontSizeFrom() const { return m_sizeFrom; }
  int fontSizeTo() const { return m_sizeTo; }
  void setFontSizeFrom(int size);
  void setFontSizeTo(int size);
  int widthBetweenGroups() const { return m_gap; }
  void setWidthBetweenGroups(int pixels);
  QStringList hints() const { return m_hints; }
  void setHints(const QStringList& hints);
  // Whether rows may wrap: the toolbar sits at the top or bottom of its window.
  void setAlignedTopOrBottom(bool aligned);

  // The driven editor (the `UpdateObject` property). nullptr unbinds.
  EditorBinding* updateObject() const { return m_editor; }
  void setUpdateObject(EditorBinding* editor);

  // Sets the boxes and buttons from the editor's state at the caret.
  void updateFromEditor();

  // Access for the owner and for tests; nullptr when the button or box is not shown.
  QToolButton* button(int group, int number) const;
  bool isButtonDown(int group, int number) const;
  // Sets a button's state without running its command.
  void setButtonDown(int group, int number, bool down);
  // Shows a button disabled, also after the toolbar is rebuilt: for a
  // command its owner does not offer.
  void setButtonUnavailable(int group, int number, bool unavailable);
  QComboBox* fontNameBox() const { return m_fontName; }
  QComboBox* fontSizeBox() const { return m_fontSize; }
  QComboBox* textColourBox() const;
  QComboBox* backColourBox() const;
  int buttonSide() const;
  // The boxes and one button: narrower, the boxes would be cut off.
  QSize minimumSizeHint() const override;

  void editorStateChanged() override { updateFromEditor(); }
  void editorGone() override { m_editor = nullptr; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Button {
    ButtonSpec entry;
    QToolButton* widget = nullptr;
  };

  void rebuild();
  void createBoxes();
  void createButtons();
  void placeChildren();
  void applyHints();
  void buttonClicked(const ButtonSpec& entry, bool down);
  void boxChosen(int kind, const QString& value);
  void showFormat(const CaretFormat& format);
  void showSelectionState();

  SelSet m_listBoxes = kDefaultListBoxes;
  SelSets m_sets;
  TFontChoice m_fontChoice = fsPrinterFonts;
  int m_sizeFrom = 8;
  int m_sizeTo = 72;
  int m_gap = 4;
  bool m_mayWrap = true;
  QStringList m_hints = defaultHints();
  EditorBinding* m_editor = nullptr;

  QComboBox* m_fontName = nullptr;
  QComboBox* m_fontSize = nullptr;
  ColourBox* m_textColour = nullptr;
  ColourBox* m_backColour = nullptr;
  std::vector<QWidget*> m_boxes;  // in placement order
  std::vector<Button> m_buttons;
  std::set<std::pair<int, int>> m_unavailable;  // group and number
  QButtonGroup* m_alignGroup = nullptr;
};

}  // namespace velmora::richtext
