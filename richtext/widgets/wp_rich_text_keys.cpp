// TWPRichText: keyboard and mouse.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

// Scrolls a window height and keeps the caret at the same place in the window.
TextPos TWPRichText::pageMove(int delta) {
  const int before = verticalScrollBar()->value();
  verticalScrollBar()->setValue(before + delta);
  // m_view gets the distance actually scrolled, which is less than delta at either end of the
  // scroll range, and the direction from delta.
  return m_view.pageMove(*m_doc, m_engine.caret(), verticalScrollBar()->value() - before, delta < 0);
}

void TWPRichText::moveCaret(TextPos to, bool extend) {
  // afterCaretMove is called with its default, so the input attribute follows the text before the
  // new caret.
  m_engine.moveCaret(to, extend);
  afterCaretMove();
}

bool TWPRichText::handleMovementKey(QKeyEvent* e) {
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const TextPos caret = m_engine.caret();
  TextPos to = caret;
  // A page is the viewport height less 16 pixels of overlap, with 16 as the least: a 400-pixel
  // viewport pages by 384, a 20-pixel one by 16.
  const int page = std::max(16, viewport()->height() - 16);
  switch (e->key()) {
    case Qt::Key_Left: to = m_engine.leftTarget(ctrl, shift); break;
    case Qt::Key_Right: to = m_engine.rightTarget(ctrl, shift); break;
    // Vertical moves use the column remembered in m_view, so a run of Up presses keeps its x
    // across short lines.
    case Qt::Key_Up: to = m_view.verticalMove(caret, false); break;
    case Qt::Key_Down: to = m_view.verticalMove(caret, true); break;
    case Qt::Key_Home: to = ctrl ? documentStart(*m_doc) : displayLineStart(caret); break;
    case Qt::Key_End: to = ctrl ? documentEnd(*m_doc) : displayLineEnd(caret); break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (ctrl) {  // scroll only
        // Ctrl+PageUp and Ctrl+PageDown only scroll; the caret stays where it is.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + (e->key() == Qt::Key_PageUp ? -page : page));
        return true;
      }
      to = pageMove(e->key() == Qt::Key_PageUp ? -page : page);
      break;
    default: return false;
  }
  const bool vertical =
      e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
  // Only vertical keys keep the remembered column; every other move here drops it.
  if (!vertical) m_view.forgetColumn();
  moveCaret(to, shift);
  return true;
}

bool TWPRichText::handleEditingKey(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
  switch (e->key()) {
    case Qt::Key_Insert:
      // Shift is checked first, so Ctrl+Shift+Insert pastes.
      if (shift)
        PasteFromClipboard();
      else if (ctrl)
        CopyToClipboard();
      else
        setInserting(!Inserting());
      return true;
    case Qt::Key_Delete:
      // Shift or Ctrl with Delete cuts instead of deleting a character.
      if (shift || ctrl)
        CutToClipboard();
      else if (m_engine.pressDelete())
        afterEdit();
      return true;
    case Qt::Key_Backspace:
      if (m_engine.pressBackspace()) afterEdit();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Only Shift without Ctrl gives a soft break. Ctrl+Shift+Enter reaches pressEnter with ctrl
      // set.
      if (shift && !ctrl)
        typeText(TString(1, kSoftLineBreak), true);  // a line break inside the paragraph
      else if (m_engine.pressEnter(ctrl))
        afterEdit();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Every Tab is consumed here. With Alt alone it does nothing, and a missing callback also
      // does nothing.
      if (ctrl) {
        if (CtrlTabPressed) CtrlTabPressed();
      } else if (shift || e->key() == Qt::Key_Backtab) {
        if (ShiftTabPressed) ShiftTabPressed();
      } else if (!mods) {
        typeText(U"\t");
      }
      return true;
    // Escape drops the selection without moving the view.
    case Qt::Key_Escape: hideSelection(); return true;
    default: break;
  }
  // Ctrl letter commands are taken only when Alt is not held.
  if (ctrl && !(mods & Qt::AltModifier)) {
    switch (e->key()) {
      case Qt::Key_C:
        CopyToClipboard();
        Changed();  // the diary shows its buttons after every clipboard key
        return true;
      case Qt::Key_X: CutToClipboard(); return true;
      case Qt::Key_V: PasteFromClipboard(); return true;
      case Qt::Key_A: SelectAll(); return true;
      // Ctrl+Shift+Z redoes, like Ctrl+Y.
      case Qt::Key_Z: shift ? redo() : undo(); return true;
      case Qt::Key_Y: redo(); return true;
      // Any other Ctrl key falls through; keyPressEvent then refuses it as text and hands it to
      // the base class.
      default: return false;
    }
  }
  return false;
}

void TWPRichText::keyPressEvent(QKeyEvent* e) {
  if (OnKeyDown) {
    // The handler swallows the key by setting it to 0. Any other value it writes is not used,
    // since e->key() is read again below.
    int key = e->key();
    OnKeyDown(this, key, e->modifiers());
    if (key == 0) {
      e->accept();
      return;
    }
  }
  if (handleMovementKey(e) || handleEditingKey(e)) {
    e->accept();
    return;
  }
  const TString text = toCodePoints(e->text());
  // Ctrl and Alt combinations are commands (Alt ones belong to the menu), never text.
  if (!text.empty() && QChar::isPrint(text[0]) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    typeText(text);
    e->accept();
    return;
  }
  // Keys not handled here go to QAbstractScrollArea.
  QAbstractScrollArea::keyPressEvent(e);
}

void TWPRichText::inputMethodEvent(QInputMethodEvent* e) {
  // Only committed text is inserted; preedit text is not shown.
  if (!e->commitString().isEmpty()) typeText(toCodePoints(e->commitString()));
  e->accept();
}

// What an input method asks to place its window and to know the text around
// the caret; positions within the paragraph count UTF-16 units, as Qt's do.
QVariant TWPRichText::inputMethodQuery(Qt::InputMethodQuery query) const {
  const TextPos at = m_engine.caret();
  switch (query) {
    case Qt::ImEnabled: return !ReadOnly();
    case Qt::ImCursorRectangle: return caretRect().translated(viewport()->pos());
    case Qt::ImFont: return m_font;
    case Qt::ImSurroundingText: return toQString(TWPRTFText::paragraphText(*at.par));
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
      const TString text = TWPRTFText::paragraphText(*at.par);
      // The caret offset counts code points, so it is converted through UTF-16: in "a😀b" with the
      // caret at offset 2 the answer is 3. Cursor and anchor both report the caret.
      return static_cast<int>(toQString(TStringView(text).substr(0, static_cast<size_t>(at.offset))).size());
    }
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

void TWPRichText::mousePressEvent(QMouseEvent* e) {
  // Only the left button places the caret; Shift-click extends the selection.
  if (e->button() != Qt::LeftButton) return;
  setFocus();
  m_dragging = true;
  m_view.forgetColumn();
  moveCaret(positionAtPoint(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
}

void TWPRichText::mouseMoveEvent(QMouseEvent* e) {
  if (!m_dragging || !(e->buttons() & Qt::LeftButton)) return;
  m_dragPoint = e->position().toPoint();
  moveCaret(positionAtPoint(m_dragPoint), true);
  // A pointer above or below the viewport starts a 50 ms timer that drives dragScrollStep, and a
  // pointer back inside stops it.
  const bool outside = m_dragPoint.y() < 0 || m_dragPoint.y() >= viewport()->height();
  if (outside && !m_dragScroll.isActive()) m_dragScroll.start(50);
  if (!outside) m_dragScroll.stop();
}

void TWPRichText::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Releasing the button ends the drag, so the timer's next step would stop itself anyway.
  m_dragging = false;
  m_dragScroll.stop();
}

void TWPRichText::dragScrollStep() {
  // The timer stops itself once the drag has ended.
  if (!m_dragging) return m_dragScroll.stop();
  // Each tick scrolls 16 pixels toward the side the pointer left by. The y is clamped into the
  // viewport, so the caret lands on a visible line.
  const int delta = m_dragPoint.y() < 0 ? -16 : 16;
  verticalScrollBar()->setValue(verticalScrollBar()->value() + delta);
  moveCaret(positionAtPoint(QPoint(m_dragPoint.x(), std::clamp(m_dragPoint.y(), 0, viewport()->height() - 1))), true);
}

void TWPRichText::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // The word under the pointer is selected. The drag is ended so later mouse moves do not change
  // that selection until the next press.
  m_engine.selectWordAt(positionAtPoint(e->position().toPoint()));
  m_dragging = false;
  afterCaretMove();
}

}  // namespace velmora::richtext
