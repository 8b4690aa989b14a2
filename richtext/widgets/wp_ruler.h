#pragma once
// TWPRuler: the horizontal ruler above an editor. Shows the page scale, the
// caret paragraph's three indents as markers and its tab stops. Dragging a
// marker changes the indents of the selected paragraphs (live while the
// button is held, one final change on release); clicking the scale adds,
// cycles or removes a tab stop.

#include <QRect>
#include <QWidget>

#include <functional>

#include "richtext/widgets/editor_binding.h"
#include "richtext/widgets/ruler_geometry.h"

namespace velmora::richtext {

enum TBevelCut { bvNone, bvLowered, bvRaised };

class TWPRuler : public QWidget, public EditorBinding::Observer {
  Q_OBJECT
  Q_PROPERTY(int Units READ units WRITE setUnitsValue)
  Q_PROPERTY(bool ShowNumbers READ showNumbers WRITE setShowNumbers)
  Q_PROPERTY(int XOffset READ xOffset WRITE setXOffset)

 public:
  // Raised while a marker is dragged (released false) and once when it is
  // let go (released true).
  std::function<void(TWPRuler& sender, bool released)> WhileSelection;
  // Raised for every mouse press on the ruler, before it acts.
  std::function<void(TWPRuler& sender)> OnMouseDown;

  explicit TWPRuler(QWidget* parent = nullptr);
  ~TWPRuler() override;

  TRulerUnits units() const { return m_units; }
  void setUnits(TRulerUnits units);
  bool showNumbers() const { return m_showNumbers; }
  void setShowNumbers(bool on);
  TNewTabKind newTabKind() const { return m_newTabKind; }
  void setNewTabKind(TNewTabKind kind) { m_newTabKind = kind; }
  TBevelCut bevelInner() const { return m_bevelInner; }
  TBevelCut bevelOuter() const { return m_bevelOuter; }
  void setBevelInner(TBevelCut cut);
  void setBevelOuter(TBevelCut cut);
  // Horizontal scroll offset in pixels; follows the editor, which scrolled
  // by s pixels to the right shows the text's start s pixels left: XOffset = -s.
  int xOffset() const { return m_xOffset; }
  void setXOffset(int pixels);

  // The editor this ruler drives (the editor's `WPRuler` binding). nullptr unbinds.
  EditorBinding* updateObject() const { return m_editor; }
  void setUpdateObject(EditorBinding* editor);
  // Takes the caret paragraph's indents and tabs, the page and the scroll
  // position from the editor and repaints.
  void updateFromEditor();

  // The indents the markers show.
  Indents indents() const { return m_indents; }
  const RulerState& state() const { return m_state; }
  // Marker size: a third of the ruler's height.
  int markerSize() const { return std::max(3, height() / 3); }
  // The area where a press takes the marker.
  QRect markerRect(Marker marker) const;
  RulerFrame frame() const;

  void editorStateChanged() override { updateFromEditor(); }
  void editorGone() override { m_editor = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setUnitsValue(int units) { setUnits(units == Inch ? Inch : Centimeter); }
  Marker markerAt(const QPoint& pos) const;
  void clickScale(int x);
  int rectangleHeight() const;

  TRulerUnits m_units = Centimeter;
  bool m_showNumbers = false;
  TNewTabKind m_newTabKind = TNewTabKind::tkAll;
  TBevelCut m_bevelInner = bvRaised;
  TBevelCut m_bevelOuter = bvNone;
  int m_xOffset = 0;
  EditorBinding* m_editor = nullptr;
  RulerState m_state;
  Indents m_indents;
  MarkerDrag m_drag;  // marker None while no drag is going on
};

}  // namespace velmora::richtext
