#pragma once
// RichTextBinding: connects the formatting toolbar and the ruler to a real
// TWPRichText. The bars talk to it as an EditorBinding; it turns their
// commands into the editor's operations and tells them about every caret or
// selection move, change of the text, focus gain, resize, zoom and
// horizontal scroll of the editor.
//
//   RichTextBinding binding(editor);
//   toolbar->setUpdateObject(&binding);
//   ruler->setUpdateObject(&binding);
//
// The binding does not own the editor. When the editor is destroyed first,
// the bars are told (editorGone) and every command becomes a no-op; when the
// binding is destroyed first, the bars are told as well.
//
// The ruler's text offset is measured from the editor's left edge: the ruler
// is expected to sit directly above the editor, left edges aligned.

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

#include "richtext/widgets/editor_binding.h"

namespace velmora::richtext {

class TWPRichText;

class RichTextBinding : public QObject, public EditorBinding {
 public:
  explicit RichTextBinding(TWPRichText& editor);
  ~RichTextBinding() override;

  CaretFormat caretFormat() const override;
  bool isReadOnly() const override;
  bool canChange() const override;
  bool hasSelection() const override;
  bool allSelected() const override;
  RulerState rulerState() const override;

  void changeStyle(uint32_t set, uint32_t clear) override;
  void applyFontName(const QString& name) override;
  void applyFontSize(int points) override;
  void applyTextColour(int index) override;
  void applyBackColour(int index) override;
  void setAlignment(ParAlignment alignment) override;

  void copy() override;
  void cut() override;
  void paste() override;
  void selectAll() override;
  void hideSelection() override;
  void showFindDialog() override;
  void showReplaceDialog() override;
  void takeFocus() override;

  // Live changes go to the paragraphs without undo step or change
  // notification; the final one is a single undoable change from the indents
  // before the drag, with one OnChange.
  void setIndents(int32_t first, int32_t left, int32_t right, bool live) override;
  // The stop goes into the document's tab table (the table-full handler frees
  // unused entries; when none can be freed nothing changes). When the caret
  // paragraph already holds that entry, it is removed from the selected
  // paragraphs instead, as a click on the ruler toggles a stop.
  void addTab(int32_t twips, TabStopKind kind) override;
  void removeTab(const TabStop& stop) override;
  // Sets the document's unit, which picks its grid and default tab interval.
  void setGridInches(bool inches) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Applies an attribute change to the selection, or to the input attribute
  // without one; both raise the editor's change notification.
  void applyToTarget(const std::function<void(TAttr&)>& change);

  QPointer<TWPRichText> m_editor;
  std::pair<int, int> m_paintedScale{0, 0};  // resolution and wrap width at the last paint
};

}  // namespace velmora::richtext
