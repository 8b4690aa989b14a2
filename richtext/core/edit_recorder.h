#pragma once
// EditRecorder: told by a document's edit primitives what they are about to
// touch, so that an edit transaction learns by itself which paragraphs an
// edit changed, added or removed.

namespace velmora::richtext {

struct TParagraph;

class EditRecorder {
 public:
  virtual ~EditRecorder() = default;
  // Before the text, lines or attributes of the paragraph change.
  virtual void willChange(TParagraph& par) = 0;
  // Before the paragraph's properties (indents, spacing, flags ...) change.
  virtual void willChangeFormat(TParagraph& par) = 0;
  // After a new paragraph was linked into the list (it has no lines yet).
  virtual void inserted(TParagraph& par) = 0;
  // Before the paragraph leaves the list.
  virtual void willRemove(TParagraph& par) = 0;
};

}  // namespace velmora::richtext
