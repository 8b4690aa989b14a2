#include "richtext/widgets/wp_ruler.h"

#include <QMouseEvent>

namespace velmora::richtext {

TWPRuler::TWPRuler(QWidget* parent) : QWidget(parent) {
  resize(200, 20);
  setMinimumHeight(12);
  setMouseTracking(true);  // for the cursor over the markers
  m_state.resolution = logicalDpiX();
}

TWPRuler::~TWPRuler() {
  if (m_editor) m_editor->detach(this);
}

void TWPRuler::setUnits(TRulerUnits units) {
  m_units = units;
  if (m_editor) m_editor->setGridInches(units == Inch);
  update();
}

void TWPRuler::setShowNumbers(bool on) {
  m_showNumbers = on;
  update();
}

void TWPRuler::setBevelInner(TBevelCut cut) {
  m_bevelInner = cut;
  update();
}

void TWPRuler::setBevelOuter(TBevelCut cut) {
  m_bevelOuter = cut;
  update();
}

void TWPRuler::setXOffset(int pixels) {
  m_xOffset = pixels;
  update();
}

void TWPRuler::setUpdateObject(EditorBinding* editor) {
  if (m_editor == editor) return;
  if (m_editor) m_editor->detach(this);
  m_editor = editor;
  if (m_editor) {
    m_editor->attach(this);
    m_editor->setGridInches(m_units == Inch);
  }
  updateFromEditor();
}

void TWPRuler::updateFromEditor() {
  if (m_editor) {
    m_state = m_editor->rulerState();
    if (m_state.resolution <= 0) m_state.resolution = logicalDpiX();
    m_xOffset = -m_state.horizontalScroll;
    // While a marker is held the ruler's own values are newer than the
    // editor's (a table cell gets them only on release).
    if (m_drag.marker == Marker::None)
      m_indents = {std::max(m_state.firstIndent, 0), std::max(m_state.leftIndent, 0), std::max(m_state.rightIndent, 0)};
  }
  update();
}

RulerFrame TWPRuler::frame() const {
  RulerFrame f;
  f.resolution = m_state.resolution;
  f.layoutWidth = m_state.layoutWidthPixels;
  f.textOffset = m_state.textOffset;
  f.xOffset = m_xOffset;
  f.grid = gridTwips(m_units);
  return f;
}

int TWPRuler::rectangleHeight() const { return std::max(2, markerSize() / 2); }

QRect TWPRuler::markerRect(Marker marker) const {
  const RulerFrame f = frame();
  const int s = markerSize();
  const int half = s / 2 + 1;                         // a pixel of slack on either side of the triangle
  const int base = height() - 2 - rectangleHeight();  // base line of the upward triangles
  const int lowHeight = s + rectangleHeight() + 2;
  switch (marker) {
    case Marker::First: return QRect(f.indentX(m_indents.first) - half, 0, 2 * half + 1, s + 2);
    case Marker::Left: return QRect(f.indentX(m_indents.left) - half, base - s, 2 * half + 1, lowHeight);
    case Marker::Right: return QRect(f.rightMarkerX(m_indents.right) - half, base - s, 2 * half + 1, lowHeight);
    case Marker::None: break;
  }
  return {};
}

Marker TWPRuler::markerAt(const QPoint& pos) const {
  for (const Marker m : {Marker::Right, Marker::Left, Marker::First})
    if (markerRect(m).contains(pos)) return m;
  return Marker::None;
}

void TWPRuler::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(*this);
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  const Marker marker = markerAt(pos);
  if (marker == Marker::None) {
    clickScale(pos.x());
    return;
  }
  m_drag.marker = marker;
  m_drag.start = m_indents;
  // Held by its lower rectangle (below the triangle) or with Shift, the left
  // marker takes the first-line marker along.
  m_drag.firstFollowsLeft = marker == Marker::Left && (pos.y() > markerRect(Marker::Left).top() + markerSize() ||
                                                       (event->modifiers() & Qt::ShiftModifier));
}

void TWPRuler::mouseMoveEvent(QMouseEvent* event) {
  if (m_drag.marker == Marker::None) {
    // A marker can be moved sideways: say so when the mouse is over one.
    setCursor(markerAt(event->position().toPoint()) == Marker::None ? Qt::ArrowCursor : Qt::SizeHorCursor);
    return;
  }
  const Indents next = dragMarker(frame(), m_drag, event->position().toPoint().x(), m_indents);
  if (next == m_indents) return;
  m_indents = next;
  if (m_editor && !m_state.inCell) m_editor->setIndents(next.first, next.left, next.right, true);
  if (WhileSelection) WhileSelection(*this, false);
  update();
}

void TWPRuler::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || m_drag.marker == Marker::None) return;
  m_drag.marker = Marker::None;
  const Indents final = m_indents;
  if (m_editor) m_editor->setIndents(final.first, final.left, final.right, false);
  if (WhileSelection) WhileSelection(*this, true);
  // Show what the editor holds now: a refused change (read-only) puts the
  // markers back.
  updateFromEditor();
}

void TWPRuler::clickScale(int x) {
  if (!m_editor) return;
  const TabClick click = planTabClick(frame(), m_state, x, m_newTabKind, std::max(2, markerSize() / 2));
  switch (click.action) {
    case TabClick::Action::None: return;
    case TabClick::Action::Add: m_editor->addTab(click.added.twips, click.added.kind); break;
    case TabClick::Action::Remove: m_editor->removeTab(click.found); break;
    case TabClick::Action::Replace:
      m_editor->removeTab(click.found);
      m_editor->addTab(click.added.twips, click.added.kind);
      break;
  }
  updateFromEditor();
}

}  // namespace velmora::richtext
